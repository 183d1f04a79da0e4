#pragma once
// A company for the import tests: its tables created and bound, signed in as "I", with helpers
// that write sample files and read the company's items.
#include <QFile>
#include <QString>
#include <optional>

#include "platform/Storage.h"
#include "support/TestSupport.h"

namespace vlt::test {

class ImportCompany {
public:
    static constexpr const char* kAfm = "094014201";

    ImportCompany() {
        root.createCompany(QString::fromLatin1(kAfm));
        root.session().CurrentCompany.AFM = QString::fromLatin1(kAfm);
        root.signIn(QStringLiteral("I"));
    }

    Database& db() { return root.db(); }
    QString table(const char* name) { return db().qualified(Scope::Company, QString::fromLatin1(name)); }

    // Writes the bytes into a file of the data root and returns its full name.
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = root.path() + QLatin1Char('/') + name;
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) return {};
        return path;
    }

    struct ItemRow {
        QString Descr, MonMetr;
        double TimiMonadas = 0;
        QString IntrastatCode;
    };
    std::optional<ItemRow> item(const QString& code) {
        const auto rows = db().select(
            QStringLiteral("SELECT Descr, MonMetr, TimiMonadas, IntrastatCode FROM %1 WHERE Code = ?").arg(table("Eidh")),
            {code});
        if (rows.isEmpty()) return std::nullopt;
        return ItemRow{rows[0][0].toString(), rows[0][1].toString(), rows[0][2].toDouble(), rows[0][3].toString()};
    }
    int items() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table("Eidh"))).toInt(); }
    int rows(const char* name) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table(name))).toInt(); }

    DataRoot root;
};

}  // namespace vlt::test
