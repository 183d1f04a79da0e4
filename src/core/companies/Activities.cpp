/*
 * Reads and writes the company's Mskk rows through a private cursor that each call opens for
 * itself. list reads each row and passes both coefficients through storedAmount, marking a refused
 * one in F4Unread or F5Unread. write then leaves such a column untouched. saveRefusal and rowOf
 * turn the editor's input into a refusal message or into the row that a save writes.
 */
#include "core/companies/Activities.h"

#include "core/DataModule.h"
#include "platform/Table.h"

namespace vlt::activities {

namespace {

const QString kRowNo = QString::fromLatin1(Schema::kRowNo);

// A cursor of our own on the company's Mskk, open for one call.
struct MskkCursor {
    // Each call opens the company-scoped table Mskk on its own; the cursor is closed again when
    // the call ends.
    explicit MskkCursor(TdmTables& dm) : t(dm.db(), Scope::Company, QStringLiteral("Mskk")) {}

    // A row number of 0 or less is never looked up, so a row not stored yet is reported as
    // missing.
    bool find(qint64 rowNo) { return rowNo > 0 && t.locate({Cond{kRowNo, Cond::Eq, rowNo}}); }
    void write(const ActivityRec& r) {
        t.setValue(QStringLiteral("Descr"), r.Descr);
        t.setValue(QStringLiteral("F2"), r.F2);
        t.setValue(QStringLiteral("F3"), r.F3);
        // A coefficient the reading refuses as stored stays as the row holds it.
        if (!r.F4Unread) t.setValue(QStringLiteral("F4"), r.F4);
        if (!r.F5Unread) t.setValue(QStringLiteral("F5"), r.F5);
    }
    OpenedTable t;
};

}  // namespace

QString noDescrMessage() { return QStringLiteral("Δεν έχετε δώσει περιγραφή δραστηριότητας. Η αποθήκευση ακυρώνεται"); }

QString noKindMessage() {
    return QStringLiteral("Δεν επιλέξατε σε ποιά δραστηριότητα της επιχείρησης αναφέρεται ο ΚΑΔ");
}

QString noJobMessage() { return QStringLiteral("Δεν έχετε επιλέξει επάγγελμα. Η αποθήκευση ακυρώνεται"); }

QString deleteQuestion() { return QStringLiteral("Να γίνει διαγραφή της δραστηριότητας ;"); }

QString saveRefusal(const ActivityInput& in) {
    if (in.Descr.isEmpty()) return noDescrMessage();
    // With a code, only kinds 1 to 4 pass, and the sales-coefficient check does not apply.
    if (!in.Code.isEmpty()) return in.Kind >= 1 && in.Kind <= 4 ? QString() : noKindMessage();
    // For example, with Pwlisi 0 and PwlisiUnread showing «12a», the save is allowed because the
    // stored form shows something.
    const bool keptShown = in.PwlisiUnread && !in.PwlisiUnread->asStored.isEmpty();
    return in.Pwlisi != 0 || keptShown ? QString() : noJobMessage();
}

ActivityRec rowOf(const ActivityInput& in) {
    ActivityRec r;
    r.Descr = in.Descr;
    if (!in.Code.isEmpty()) {
        // The code is cut to kCodeWidth (20) characters; without a code, F2 stays empty.
        r.F2 = in.Code.left(kCodeWidth);
        r.F3 = QString::number(in.Kind);
    } else {
        r.F3 = in.Job;
    }
    r.F4 = in.Agora;
    r.F5 = in.Pwlisi;
    r.F4Unread = in.AgoraUnread;
    r.F5Unread = in.PwlisiUnread;
    return r;
}

QList<ActivityRec> list(TdmTables& dm) {
    MskkCursor c(dm);
    QList<ActivityRec> out;
    for (const QVariantList& v :
         c.t.rows({kRowNo, QStringLiteral("Descr"), QStringLiteral("F2"), QStringLiteral("F3"), QStringLiteral("F4"),
                   QStringLiteral("F5")})) {
        ActivityRec r;
        r.RowNo = v.value(0).toLongLong();
        r.Descr = v.value(1).toString();
        r.F2 = v.value(2).toString();
        r.F3 = v.value(3).toString();
        // Each coefficient is read with whole false, so it may have decimals.
        const StoredAmount f4 = storedAmount(v.value(4)), f5 = storedAmount(v.value(5));
        r.F4 = f4.value;
        r.F5 = f5.value;
        if (!f4.sound()) r.F4Unread = f4;
        if (!f5.sound()) r.F5Unread = f5;
        out << r;
    }
    return out;
}

bool any(TdmTables& dm) {
    MskkCursor c(dm);
    return !c.t.isEmpty();
}

qint64 add(TdmTables& dm, const ActivityRec& row) {
    MskkCursor c(dm);
    c.t.append();
    c.write(row);
    c.t.post();
    // The row number is read back after post, since the table assigns it.
    return c.t.value(kRowNo).toLongLong();
}

bool change(TdmTables& dm, qint64 rowNo, const ActivityRec& row) {
    MskkCursor c(dm);
    if (!c.find(rowNo)) return false;
    c.t.edit();
    c.write(row);
    c.t.post();
    return true;
}

bool remove(TdmTables& dm, qint64 rowNo) {
    MskkCursor c(dm);
    if (!c.find(rowNo)) return false;
    c.t.remove();
    return true;
}

}  // namespace vlt::activities
