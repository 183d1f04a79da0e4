#pragma once
// The stored VAT returns in memory: F1Rec, F2Rec and F3Rec, each the exact byte image of its
// record (the column part, then the Details part that is stored as the row's BLOB), with typed
// accessors at the offsets of its layout. Bytes that no field claims are kept as they are, so a
// row loaded and stored again gives back the same bytes.
//
// Every open return form owns its record; the computations get the record they fill.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "vat/PackedRecord.h"

namespace vlt::vat {

using packed::byte;

enum class FieldKind {
    Text,   // width: characters (width + 1 bytes)
    Flags,  // width: number of one-byte flags
    Int32,
    Amounts  // the 999 box amounts (8-byte doubles), box n at offset + 8 x (n - 1)
};

// A field of a Details layout.
struct Field {
    const char* name;
    int offset;
    FieldKind kind;
    int width = 0;

    int size() const;
};

// One record family: its table, column part and Details layout.
struct Layout {
    const char* table;  // "F1", "F2", "F3"
    bool hasPeriod;     // F2 and F3 carry the period number after XrisiCode
    int columnSize;     // 167 or 171
    int detailsSize;    // 9039, 8942, 8915
    int amountsAt;      // offset of Amounts inside Details
    std::span<const Field> fields;

    int recordSize() const { return columnSize + detailsSize; }
    // The field of that name, or null.
    const Field* field(const QString& name) const;
};

const Layout& f1Layout();
const Layout& f2Layout();
const Layout& f3Layout();

// Widths of the column part's texts.
constexpr int kAfmWidth = 15;
constexpr int kLastNameWidth = 100;
constexpr int kDescrWidth = 30;
constexpr int kKataxDateWidth = 10;
constexpr int kAmountCount = 999;

class ReturnRecord {
public:
    explicit ReturnRecord(const Layout& layout);

    const Layout& layout() const { return *m_layout; }
    // All bytes zero.
    void clear();

    // ---- Column part.
    int XrisiCode() const;
    void setXrisiCode(int v);
    int Period() const;  // 0 on F1
    void setPeriod(int v);
    int AA() const;
    void setAA(int v);
    QString Afm() const;
    void setAfm(const QString& v);
    QString LastName() const;
    void setLastName(const QString& v);
    QString Descr() const;
    void setDescr(const QString& v);
    QString KataxDate() const;
    void setKataxDate(const QString& v);

    // ---- Details part.
    const byte* details() const { return m_bytes.data() + m_layout->columnSize; }
    byte* details() { return m_bytes.data() + m_layout->columnSize; }
    // The Details bytes as stored in the row.
    QByteArray Details() const;
    // Takes a stored BLOB; one shorter than the layout leaves the rest of Details zero, one
    // longer is cut.
    void setDetails(const QByteArray& blob);

    // Box amounts by their official code, 1 to 999; other codes read 0 and write nothing.
    double Amounts(int box) const;
    void setAmounts(int box, double v);

    // Typed access to the layout's fields by name (a name the layout lacks reads empty / 0 and
    // writes nothing). Flags are numbered from 1.
    QString text(const QString& field) const;
    void setText(const QString& field, const QString& v);
    bool flag(const QString& field, int n = 1) const;
    void setFlag(const QString& field, int n, bool down);
    int int32(const QString& field) const;
    void setInt32(const QString& field, int v);

    // Typed access at a field.
    QString text(const Field& f) const;
    void setText(const Field& f, const QString& v);

    // The whole image, column part first.
    const std::vector<byte>& bytes() const { return m_bytes; }

private:
    int aaOffset() const { return m_layout->hasPeriod ? 8 : 4; }
    int textsOffset() const { return m_layout->hasPeriod ? 12 : 8; }
    const Field* fieldOf(const QString& name, FieldKind kind) const;

    const Layout* m_layout;
    std::vector<byte> m_bytes;
};

struct F1Rec : ReturnRecord {
    F1Rec() : ReturnRecord(f1Layout()) {}
};
struct F2Rec : ReturnRecord {
    F2Rec() : ReturnRecord(f2Layout()) {}
};
struct F3Rec : ReturnRecord {
    F3Rec() : ReturnRecord(f3Layout()) {}
};

// How the return forms' ControlsToRecord starts: rec emptied but for what names the return
// (XrisiCode, Period, AA, Afm, LastName), its entry date KataxDate today ("dd/mm/yyyy"), and the
// texts and the first flags of each flag field named, as `shown` (the record as it was) has them.
void KeepShownFields(ReturnRecord& rec, const ReturnRecord& shown, const QDate& today, std::initializer_list<const char*> texts,
                     std::initializer_list<std::pair<const char*, int>> flags);
// A box as its edit shows it: two decimals, and nothing for 0 (an empty edit).
void KeepShownBox(ReturnRecord& rec, const ReturnRecord& shown, int box);

// The kinds of a return (column Descr).
QString descrInitial();        // "Αρχική"
QString descrAmending();       // "Τροποποιητική"
QString descrRevoking();       // "Ανακλητική"
QString descrExtraordinary();  // "Έκτακτη"

}  // namespace vlt::vat
