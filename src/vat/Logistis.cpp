/*
 * Maps each accountant slot and field onto one flat 716-byte image, and moves that image to and
 * from the accountants' file; it also reads and writes the single-line font file in the same
 * folder. A field is found through a fixed table of offsets and widths, and the packed text codec
 * reads or writes it. Loading accepts both the full four-slot file and the older two-slot one.
 */
#include "vat/Logistis.h"

#include <cstring>

#include <QDir>
#include <QFile>
#include <QTextStream>

#include "platform/Paths.h"
#include "platform/OutputFile.h"

namespace vlt::vat {

namespace {

struct Slot {
    int offset;
    int width;
    const char* name;
};
// Indexed by FieldId order. Each field starts one byte past the end of the previous one, because a
// text of width N takes a length byte plus N bytes: BigName takes bytes 0 to 40, so Name starts at
// 41. Adeia ends at 158 + 21 = 179, which is LogistisRec::kSize.
constexpr Slot kFields[LogistisRec::FieldCount] = {
    {0, 40, "BigName"}, {41, 25, "Name"}, {67, 12, "AFM"}, {80, 15, "DOY"},
    {96, 40, "Adress"}, {137, 20, "ArMhtr"}, {158, 20, "Adeia"},
};

QString paramsFolder() { return paths::dataRoot() + QStringLiteral("/WParams"); }

QString cannotRead(const QString& path) {
    return QStringLiteral("Σφάλμα ανάγνωσης του αρχείου %1").arg(QDir::toNativeSeparators(path));
}
QString cannotWrite(const QString& path) {
    return QStringLiteral("Σφάλμα εγγραφής του αρχείου %1").arg(QDir::toNativeSeparators(path));
}

}  // namespace

int LogistisRec::offset(FieldId f) { return kFields[f].offset; }
int LogistisRec::width(FieldId f) { return kFields[f].width; }
const char* LogistisRec::fieldName(FieldId f) { return kFields[f].name; }

QString LogistisData::field(int slot, LogistisRec::FieldId f) const {
    // A slot outside 1 to 4 reads as an empty text, and setField ignores it.
    if (slot < 1 || slot > 4) return {};
    // For example, slot 2 and AFM give 179 × 1 + 67 = 246. That byte holds the length, and up to
    // 12 characters follow it.
    return packed::text(bytes.data() + LogistisRec::kSize * (slot - 1) + LogistisRec::offset(f), LogistisRec::width(f));
}

void LogistisData::setField(int slot, LogistisRec::FieldId f, const QString& v) {
    if (slot < 1 || slot > 4) return;
    packed::setText(bytes.data() + LogistisRec::kSize * (slot - 1) + LogistisRec::offset(f), LogistisRec::width(f), v);
}

QString logistisFilePath() { return paramsFolder() + QStringLiteral("/Logistis.txt"); }
QString fontFilePath() { return paramsFolder() + QStringLiteral("/Font.txt"); }

bool LoadLogistisFile(LogistisData& data, QString* error) {
    const QString path = logistisFilePath();
    QFile f(path);
    // A missing file is not an error. Zeroing the image makes every length byte 0, so every field
    // reads as empty.
    if (!f.exists()) {
        data.clear();
        return true;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = cannotRead(path);
        return false;
    }
    // Bytes past 716 are never read.
    const QByteArray all = f.read(LogistisData::kSize);
    // A file shorter than the old layout is refused before anything is copied, so the record
    // keeps what it held.
    if (all.size() < LogistisData::kOldSize) {
        if (error) *error = cannotRead(path);
        return false;
    }
    // A file of 358 to 715 bytes copies only its first 358. The bytes it holds beyond that are
    // dropped.
    const int n = int(all.size()) >= LogistisData::kSize ? LogistisData::kSize : LogistisData::kOldSize;
    std::memcpy(data.bytes.data(), all.constData(), size_t(n));
    return true;
}

bool SaveLogistisFile(const LogistisData& data, QString* error) {
    const QString path = logistisFilePath();
    // The folder is made first, so that the first save on a new data root can create the file.
    QDir().mkpath(paramsFolder());
    if (!output::writeBytes(path, QByteArray(reinterpret_cast<const char*>(data.bytes.data()), LogistisData::kSize))) {
        if (error) *error = cannotWrite(path);
        return false;
    }
    return true;
}

QString LoadFontName() {
    QFile f(fontFilePath());
    // A missing or unopenable font file gives "Arial". An empty file gives an empty name instead.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return QStringLiteral("Arial");
    QTextStream in(&f);
    return in.readLine();
}

bool SaveFontName(const QString& name, QString* error) {
    QDir().mkpath(paramsFolder());
    // Stored as UTF-8 with a newline, which readLine in LoadFontName strips.
    if (!output::writeBytes(fontFilePath(), (name + QLatin1Char('\n')).toUtf8())) {
        if (error) *error = cannotWrite(fontFilePath());
        return false;
    }
    return true;
}

}  // namespace vlt::vat
