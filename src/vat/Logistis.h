#pragma once
// The accountants' file "WParams/Logistis.txt" (in the data root): four fixed-width records of
// code page 1253, 716 bytes and nothing else. Slots 1 and 2 are accountants 1 and 2; BigName and
// Name of slots 3 and 4 are their portal user names and passwords. The font file of the print
// options, "WParams/Font.txt", lives in the same folder.
#include <QString>
#include <array>

#include "vat/PackedRecord.h"

namespace vlt::vat {

// One slot of the file (179 bytes).
struct LogistisRec {
    static constexpr int kSize = 179;
    enum FieldId { BigName, Name, AFM, DOY, Adress, ArMhtr, Adeia, FieldCount };
    // Offset and width of each field.
    static int offset(FieldId f);
    static int width(FieldId f);
    static const char* fieldName(FieldId f);  // "BigName", ...
};

// The image of the file: slot k (1 to 4) at 179 x (k - 1).
struct LogistisData {
    static constexpr int kSize = 4 * LogistisRec::kSize;  // 716
    static constexpr int kOldSize = 2 * LogistisRec::kSize;  // 358: an older file with slots 1 and 2
    std::array<packed::byte, kSize> bytes{};

    QString field(int slot, LogistisRec::FieldId f) const;
    // Cut to the field's width.
    void setField(int slot, LogistisRec::FieldId f, const QString& v);
    void clear() { bytes.fill(0); }
};

// The data root's "WParams/Logistis.txt" and "WParams/Font.txt".
QString logistisFilePath();
QString fontFilePath();

// Fills the data from the file: no file gives 716 zero bytes; a file of at least 716 bytes fills
// all four slots; one of 358 to 715 bytes fills slots 1 and 2 and leaves slots 3 and 4 as they
// were. False (the data holding what was read) when the file is shorter or cannot be read; error
// then carries the Greek message.
bool LoadLogistisFile(LogistisData& data, QString* error = nullptr);
// Creates or rewrites the file with the 716 bytes (creating "WParams/" when missing). False with
// the Greek message when it cannot be written.
bool SaveLogistisFile(const LogistisData& data, QString* error = nullptr);

// The font name of the print options: the first line of "WParams/Font.txt", "Arial" without it
// (the name is kept as chosen; a form drawn in "Arial" is drawn in the program's own face of its
// metrics, report::formFamilyFor).
QString LoadFontName();
bool SaveFontName(const QString& name, QString* error = nullptr);

}  // namespace vlt::vat
