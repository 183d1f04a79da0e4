#include "platform/report/FormFont.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QtGlobal>
#include <algorithm>

namespace vlt::report {

namespace {

const QString kNamedFamily = QStringLiteral("Arial");
const QString kOwnFamily = QStringLiteral("Liberation Sans");

// Loads the regular, bold and italic cuts; the family the first loaded file reports.
QString loadFormFont() {
    QString family;
    QStringList missing;
    for (const QString& name : formFontFiles()) {
        const QString path = QDir(formFontFolder()).filePath(name);
        const int id = QFileInfo::exists(path) ? QFontDatabase::addApplicationFont(path) : -1;
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) {
            missing << path;
            continue;
        }
        if (family.isEmpty()) family = families.first();
    }
    if (!family.isEmpty()) return family;
    if (QFontDatabase::hasFamily(kOwnFamily)) return kOwnFamily;
    qWarning("The forms' font files are missing (%s): the forms are drawn in the desktop's substitute for Arial. "
             "scripts/setup.sh installs them.",
             qPrintable(missing.join(QStringLiteral(", "))));
    return kNamedFamily;
}

}  // namespace

QString formFontFolder() {
    const QString dir = qEnvironmentVariable("VELTRANO_FORM_FONT_DIR");
    return dir.isEmpty() ? QStringLiteral("/usr/share/fonts/truetype/liberation2") : dir;
}

QStringList formFontFiles() {
    return {QStringLiteral("LiberationSans-Regular.ttf"), QStringLiteral("LiberationSans-Bold.ttf"),
            QStringLiteral("LiberationSans-Italic.ttf"), QStringLiteral("LiberationSans-BoldItalic.ttf")};
}

QString formFontFamily() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return kNamedFamily;
    static const QString family = loadFormFont();
    return family;
}

QFont formFont(int pixelSize) {
    QFont f(formFontFamily());
    f.setPixelSize(std::max(1, pixelSize));
    return f;
}

QString formFamilyFor(const QString& named) {
    const QString trimmed = named.trimmed();
    if (trimmed.isEmpty() || trimmed.compare(kNamedFamily, Qt::CaseInsensitive) == 0 ||
        trimmed.compare(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        return formFontFamily();
    return named;
}

}  // namespace vlt::report
