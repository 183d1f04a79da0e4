#include "kepyo/legacy/KepyoFiles.h"

#include <QDir>
#include <map>

#include "core/Common.h"
#include "core/PrintBuffer.h"
#include "core/DataModule.h"
#include "kepyo/legacy/FixedWidth.h"
#include "platform/GreekFormat.h"
#include "platform/OutputFile.h"
#include "platform/Storage.h"

namespace vlt::kepyo {

QString debitFileName() { return QStringLiteral("IL01_WEB"); }
QString creditFileName() { return QStringLiteral("IL01_WEB.PIS"); }
QString debitDosFileName() { return QStringLiteral("IL01"); }
QString creditDosFileName() { return QStringLiteral("IL01.PIS"); }

QList<KepyoParty> gatherKepyoParties(Database& db, const KepyoFilesRequest& request) {
    // Keyed by kind and tax number, so that the walk ends in the files' order.
    std::map<std::pair<int, QString>, KepyoParty> parties;
    const QString sql =
        QStringLiteral("SELECT p.AA, p.ParType, p.ParDate, p.ParCatType, p.ParNbr, p.ParNbrPart2, p.CustAFM, p.KathariAxia, "
                       "c.Code IS NOT NULL, c.Prosimo, c.MYF, s.Afm IS NOT NULL, s.CountryType, s.LastName, s.Profession, "
                       "s.Dhmos, s.Odos, s.Arithmos, s.TK, k.ParAA IS NOT NULL, k.KathariAxia "
                       "FROM %1 p LEFT JOIN %2 c ON c.Code = p.ParCatType "
                       "LEFT JOIN %3 s ON s.Afm = p.CustAFM AND p.CustAFM <> '' "
                       "LEFT JOIN %4 k ON k.ParAA = p.AA AND k.GoToMYF = 2 "
                       "WHERE p.ParDate >= ? AND p.ParDate <= ? AND p.XrisiCode = ? AND p.ParType IN (1, 2) "
                       "ORDER BY p.ParDate, p.AA, k.KinisiNbr")
            .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")), db.qualified(Scope::Shared, QStringLiteral("ParCat")),
                 db.qualified(Scope::Shared, QStringLiteral("Syn")), db.qualified(Scope::Year, QStringLiteral("Kiniseis")));

    struct Doc {
        qint64 aa = -1;
        int parType = 0;
        QString key, parCatType, afm;
        double net = 0, leftOut = 0;
        bool typeFound = false, credit = false, synFound = false;
        int myf = 0, countryType = 0;
        QString lastName, profession, dhmos, odos, arithmos, tk;
    } d;
    const QString lawyers = QStringLiteral("ΔΙΚΗΓ");
    const auto finish = [&] {
        if (d.aa < 0) return;
        const double net = d.net - d.leftOut;
        bool listed = d.typeFound && d.myf == 1 && d.net > request.limit && !d.afm.isEmpty() &&
                      !(d.synFound && d.countryType != 0);
        if (listed && d.parType == 1 && d.parCatType == lawyers) listed = net > request.limit;
        if (!listed) return;
        const double value = (d.credit ? -1 : 1) * net;
        auto [it, added] = parties.try_emplace({d.parType, d.afm});
        KepyoParty& p = it->second;
        if (added) {
            p.kind = d.parType;
            p.afm = d.afm;
            if (d.synFound) {
                p.lastName = d.lastName;
                p.profession = d.profession;
                p.dhmos = d.dhmos;
                p.odos = d.odos;
                p.arithmos = d.arithmos;
                p.tk = d.tk;
            }
            p.documents = 1;
            p.value = Round2(value);
            if (d.parType == 2) p.firstKey = d.key;
            return;
        }
        p.value = Round2(p.value + value);
        // A supplier's document of the same date, type and number as its first is not counted again.
        if (d.parType == 1 || d.key != p.firstKey) p.documents += 1;
    };
    db.forEach(sql, {request.startDate, request.endDate, request.xrisiCode}, [&](const Row& r) {
        const qint64 aa = r.integer(0);
        if (aa != d.aa) {
            finish();
            d.aa = aa;
            d.parType = int(r.integer(1));
            d.parCatType = r.text(3);
            d.key = r.text(2) + QLatin1Char('-') + d.parCatType + QLatin1Char('-') + r.text(4) + r.text(5);
            d.afm = r.text(6);
            d.net = r.number(7);
            d.leftOut = 0;
            d.typeFound = r.integer(8) != 0;
            d.credit = r.text(9) == QLatin1String("-");
            d.myf = int(r.integer(10));
            d.synFound = r.integer(11) != 0;
            d.countryType = int(r.integer(12));
            d.lastName = r.text(13);
            d.profession = r.text(14);
            d.dhmos = r.text(15);
            d.odos = r.text(16);
            d.arithmos = r.text(17);
            d.tk = r.text(18);
        }
        if (r.integer(19) != 0) d.leftOut += r.number(20);
        return true;
    });
    finish();
    QList<KepyoParty> out;
    out.reserve(qsizetype(parties.size()));
    for (auto& [key, p] : parties) out << std::move(p);
    return out;
}

void fillKepyoWorkRows(const QList<KepyoParty>& parties) {
    PrintBuffer buf(QStringLiteral("tblTempPrint"));
    Transaction t(dmTables().db());
    buf.clear();
    for (const KepyoParty& p : parties)
        buf.add({QString::number(p.kind), p.afm, p.lastName, p.profession, p.dhmos, p.odos, p.arithmos, p.tk,
                 QString::number(p.documents), greek::formatFixed(p.value, 2, true), p.firstKey});
    t.commit();
    buf.close();
}

namespace {

// The amount of a 16-character field; empty when it does not fit.
QString kepyoAmount16(double value) { return fixed::amountField(value, 14); }

QString amountTooLargeMessage(const QString& afm, const QString& name, double value) {
    const QString who = name.trimmed().isEmpty() ? afm : afm + QStringLiteral(" (") + name.trimmed() + QLatin1Char(')');
    return QStringLiteral("Το ποσό %1 του συναλλασσόμενου με Α.Φ.Μ. %2 δεν χωράει στο πεδίο του αρχείου. "
                          "Δεν δημιουργήθηκε κανένα αρχείο.")
        .arg(greek::formatFixed(value, 2, true), who);
}

QString totalTooLargeMessage(double value) {
    return QStringLiteral("Το σύνολο %1 δεν χωράει στο πεδίο του αρχείου. Δεν δημιουργήθηκε κανένα αρχείο.")
        .arg(greek::formatFixed(value, 2, true));
}

QString kepyoLabel(bool credit, const QString& today) {
    return fixed::Record().put(1, credit ? QStringLiteral("0IL01.PIS") : QStringLiteral("0IL01    ")).put(10, 8, today).line();
}

QString kepyoDeclarantLine(const KepyoFilesRequest& r) {
    const ListDeclarant& d = r.declarant;
    fixed::Record rec;
    rec.put(1, QStringLiteral("1"))
        .put(2, 4, r.listYear)
        .put(6, 4, d.doyCode)
        .put(10, 6, d.fakelosAE)
        .put(16, 18, d.name)
        .put(34, 9, d.afm)
        .put(43, 16, d.job)
        .put(59, 10, d.city)
        .put(69, 16, d.odos)
        .put(85, 3, d.arithmos)
        .put(88, 5, d.zipCode)
        .put(93, 10, d.phone)
        .put(103, 10, d.fax)
        .put(113, 34, d.email)
        .put(147, d.eidos.left(4).rightJustified(4, QLatin1Char(' ')));
    return rec.line();
}

}  // namespace

KepyoRecords buildKepyoRecords(const KepyoFilesRequest& request, const QList<KepyoParty>& parties) {
    KepyoRecords out;
    out.debit << kepyoLabel(false, request.today) << kepyoDeclarantLine(request);
    out.credit << kepyoLabel(true, request.today) << kepyoDeclarantLine(request);
    const auto fail = [&](const QString& message) {
        KepyoRecords failed;
        failed.error = message;
        return failed;
    };

    // Customers then suppliers, each in tax-number order: the parties come so.
    for (const int kind : {1, 2}) {
        qint64 serial[2] = {0, 0}, count[2] = {0, 0};
        double total[2] = {0, 0};
        for (const KepyoParty& p : parties) {
            if (p.kind != kind) continue;
            const int file = p.value < 0 ? 1 : 0;
            const double amount = file == 1 ? -p.value : p.value;
            const QString field = kepyoAmount16(amount);
            if (field.isEmpty()) return fail(amountTooLargeMessage(p.afm, p.lastName, p.value));
            fixed::Record rec;
            rec.put(1, kind == 1 ? QStringLiteral("2") : QStringLiteral("4"))
                .put(2, fixed::number(++serial[file], 5))
                .put(7, 9, p.afm)
                .put(16, 27, p.lastName)
                .put(43, 15, p.profession)
                .put(58, QStringLiteral("0"))
                .put(59, 10, p.dhmos)
                .put(69, 16, p.odos)
                .put(85, 3, p.arithmos)
                .put(88, 5, p.tk)
                .put(93, fixed::number(p.documents, 7))
                .put(100, field);
            (file == 0 ? out.debit : out.credit) << rec.line();
            count[file] += p.documents;
            total[file] = Round2(total[file] + amount);
        }
        const QString zeros(16, QLatin1Char('0'));
        if (kind == 1) {
            // Retail sales and customers not listed line by line: positive ones in the debit file,
            // negative ones (as positive amounts) in the credit file.
            const double retail[2] = {request.lianikes > 0 ? request.lianikes : 0, request.lianikes < 0 ? -request.lianikes : 0};
            const double notListed[2] = {request.noAnalitika > 0 ? request.noAnalitika : 0,
                                         request.noAnalitika < 0 ? -request.noAnalitika : 0};
            for (int file = 0; file < 2; ++file) {
                if (retail[file] == 0 && notListed[file] == 0 && serial[file] == 0) continue;
                const double sum = Round2(total[file] + retail[file] + notListed[file]);
                const QString retailField = retail[file] > 0 ? kepyoAmount16(retail[file]) : zeros;
                const QString notListedField = notListed[file] > 0 ? kepyoAmount16(notListed[file]) : zeros;
                const QString sumField = kepyoAmount16(sum);
                if (retailField.isEmpty() || notListedField.isEmpty() || sumField.isEmpty()) return fail(totalTooLargeMessage(sum));
                fixed::Record rec;
                rec.put(1, QStringLiteral("3 ")).put(3, retailField + QLatin1Char(' ')).put(20, notListedField)
                    .put(36, fixed::number(count[file], 16)).put(52, sumField);
                (file == 0 ? out.debit : out.credit) << rec.line();
            }
        } else {
            for (int file = 0; file < 2; ++file) {
                if (serial[file] == 0) continue;
                const QString sumField = kepyoAmount16(total[file]);
                if (sumField.isEmpty()) return fail(totalTooLargeMessage(total[file]));
                fixed::Record rec;
                rec.put(1, QStringLiteral("5 ")).put(3, QString(17, QLatin1Char(' '))).put(20, zeros)
                    .put(36, fixed::number(count[file], 16)).put(52, sumField);
                (file == 0 ? out.debit : out.credit) << rec.line();
            }
        }
    }
    return out;
}

KepyoOutcome WriteKepyoFiles(Database& db, const KepyoFilesRequest& request) {
    const QList<KepyoParty> parties = gatherKepyoParties(db, request);
    fillKepyoWorkRows(parties);
    const KepyoRecords records = buildKepyoRecords(request, parties);
    if (!records.error.isEmpty()) return {false, records.error};
    const QDir folder(request.folder);
    const std::pair<QString, QByteArray> files[] = {
        {debitFileName(), fixed::windowsGreek(records.debit)},
        {creditFileName(), fixed::windowsGreek(records.credit)},
        {debitDosFileName(), fixed::dosGreek(records.debit)},
        {creditDosFileName(), fixed::dosGreek(records.credit)},
    };
    // All four are written whole beside their targets before any of them replaces its target.
    output::OutputFile out[4];
    for (int i = 0; i < 4; ++i) {
        const QString target = folder.filePath(files[i].first);
        if (!out[i].open(target) || out[i].device().write(files[i].second) != files[i].second.size())
            return {false, output::cannotWriteMessage(target)};
    }
    for (int i = 0; i < 4; ++i)
        if (!out[i].commit()) return {false, output::cannotWriteMessage(out[i].target())};
    return {true, {}};
}

}  // namespace vlt::kepyo
