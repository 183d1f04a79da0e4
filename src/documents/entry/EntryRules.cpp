/*
 * The entry window's rules and texts: the Greek messages it shows, the test of a typed document
 * date against the branch's finalisation day and the fiscal year, the digits-only rule for
 * document numbers, the step to the next document number, the company data that entry requires,
 * and the VAT regime resolved from the shared FPASynd table. Each function returns a result or a
 * refusal text and writes nothing. Only resolveVatRegime reads the database.
 */
#include "documents/entry/EntryRules.h"

#include <QDate>

#include "core/Common.h"
#include "core/DateReading.h"
#include "platform/Storage.h"

namespace vlt::documents {

namespace entrymsg {
QString dateFinalised(const QString& limitShown) {
    return QStringLiteral(" Η ημερομηνία του παραστατικού δεν επιτρέπεται να είναι μικρότερη από την τελευταία "
                          "μέρα οριστικοποίησης στοιχείων.( ") +
           limitShown + QStringLiteral(" )");
}
QString dateOutsideYear() {
    return QStringLiteral(" Η ημερομηνία του παραστατικού δεν επιτρέπεται να είναι εκτός ορίων χρήσης.");
}
QString vatRatesChanged() {
    return QStringLiteral("Προσοχή!. Επιλέξατε ημερομηνία που αντιστοιχεί σε άλλες τιμές ΦΠΑ. Οι κινήσεις θα "
                          "μηδενιστούν. Θέλετε να συνεχίσετε;");
}
QString numberDigitsOnly() {
    return QStringLiteral("Στο πεδίο \"Αριθμός Παραστατικού\" επιτρέπονται μόνο ακέραιοι αριθμοί");
}
QString noDate() { return QStringLiteral("Δεν δώσατε ημερομηνία παραστατικού. Η αποθήκευση ακυρώνεται"); }
QString noNumber() { return QStringLiteral("Δεν δώσατε αριθμό παραστατικού. Η αποθήκευση ακυρώνεται"); }
QString noCounterparty() { return QStringLiteral("Δεν δώσατε Συναλλασσόμενο. Η αποθήκευση ακυρώνεται"); }
QString noLines() { return QStringLiteral("Το παραστατικό δεν έχει κινήσεις. Η αποθήκευση ακυρώνεται"); }
QString closeQuestion() { return QStringLiteral("Έχετε κάνει αλλαγές.Θέλετε να αποθηκευτούν;"); }
QString counterpartyRegimeQuestion() {
    return QStringLiteral("Προσοχή!. Επιλέξατε Συναλλασσόμενο με διαφορετικό καθεστώς ΦΠΑ. Οι κινήσεις θα "
                          "μηδενιστούν. Θέλετε να συνεχίσετε;");
}
QString branchRegimeQuestion() {
    return QStringLiteral("Προσοχή!. Επιλέξατε Υποκατάστημα με διαφορετικό καθεστώς ΦΠΑ. Οι κινήσεις θα "
                          "μηδενιστούν. Θέλετε να συνεχίσετε;");
}
QString noCounterpartyBranches() { return QStringLiteral("Δεν υπάρχουν ενεργά υποκαταστήματα στον Συναλλασσόμενο"); }
QString noDocumentTypes() { return QStringLiteral("Το αρχείο των παραστατικών δεν περιέχει εγγραφές"); }
QString noCashRegisters() {
    return QStringLiteral("Δεν έχετε καταχωρημένες Ταμειακές Μηχανές. Η καταχώρηση γίνεται από την επιλογή του  "
                          "menu \"Εταιρείες-->Διαχείριση Ταμειακών Μηχανών\"");
}
QString noCounterpartyWithAfm(const QString& afm) {
    return QStringLiteral("Δεν υπάρχει συναλλασσόμενος με Α.Φ.Μ. %1.").arg(afm);
}
QString counterpartyAfmNotEmptied() {
    return QStringLiteral("Το Α.Φ.Μ. του συναλλασσόμενου δεν σβήνεται: για παραστατικό χωρίς συναλλασσόμενο "
                          "επιλέξτε «Χωρίς Χρήση Συναλλασσόμενου».");
}
QString noCounterpartyBranch(const QString& afm, const QString& branch) {
    if (afm.isEmpty()) return QStringLiteral("Δεν δώσατε συναλλασσόμενο: δεν υπάρχει υποκατάστημα «%1».").arg(branch);
    return QStringLiteral("Ο συναλλασσόμενος με Α.Φ.Μ. %1 δεν έχει υποκατάστημα «%2».").arg(afm, branch);
}
QString noCompanyBranch(const QString& branch) {
    return QStringLiteral("Η εταιρεία δεν έχει υποκατάστημα «%1» στη διαχειριστική χρήση.").arg(branch);
}
QString noDocumentType(const QString& code) {
    return QStringLiteral("Δεν υπάρχει είδος παραστατικού με κωδικό %1.").arg(code);
}
QString statusKeysLists() {
    return QStringLiteral("Πλήκτρα Συντόμευσης : (F12 = Συμμετοχή ή μη τρέχουσας γραμμής στο ΚΕΠΥΟ) ");
}
QString statusKeysAutoNet() { return QStringLiteral(" (F8 = Αυτόματος υπολογισμός καθαρής αξίας τρέχουσας γραμμής)"); }
// The label is cut to 37 characters, whatever the MARK's length.
QString markLabel(const QString& mark) { return (QStringLiteral("ΜΑΡΚ : ") + mark).left(37); }
}  // namespace entrymsg

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool allDigits(const QString& s) {
    for (QChar c : s)
        if (!isAsciiDigit(c)) return false;
    return true;
}

// A decimal number written as text, plus one ("0099" -> "100").
QString plusOne(const QString& digits) {
    // Leading zeros are dropped, but one digit is always kept: "0099" becomes "99", and "000"
    // becomes "0".
    QString d = digits;
    while (d.size() > 1 && d.front() == u'0') d.remove(0, 1);
    // Walks from the last digit. A 9 turns to 0 and carries; the first other digit is raised by
    // one and ends the walk. When every digit was 9, a "1" is put in front: "99" gives "00", then
    // "100".
    for (qsizetype i = d.size() - 1; i >= 0; --i) {
        if (d[i] != u'9') {
            d[i] = QChar(d[i].unicode() + 1);
            return d;
        }
        d[i] = u'0';
    }
    return QStringLiteral("1") + d;
}

}  // namespace

QString completeDocumentDate(const QString& fieldText) { return readTypedDate(fieldText); }

// The first entry for the branch wins. An empty result means the branch has no finalisation limit,
// and checkDocumentDate then skips that test.
QString finalisationLimit(const OristikDatesArr& dates, int branch) {
    for (const OristikDatesRec& d : dates)
        if (d.YpokCode == branch) return d.OristikKinDate;
    return {};
}

DateCheck checkDocumentDate(const QString& fieldText, int branch, const EdraRec& company) {
    DateCheck r;
    const QString shown = completeDocumentDate(fieldText);
    // A date that cannot be completed returns the check as default-constructed, with no message
    // and no dates.
    if (shown.isEmpty()) return r;
    // Both tests compare stored "yyyy/mm/dd" strings, whose year-first order sorts like the dates
    // themselves.
    const QString stored = FlipDateOrder(shown);
    const QString limit = finalisationLimit(company.OristikDates, branch);
    // The finalisation day itself is refused as well: with limit "2024/03/31", the date
    // "2024/03/31" is refused and "2024/04/01" passes.
    if (!limit.isEmpty() && stored <= limit) {
        r.outcome = DateCheck::Refused;
        r.message = entrymsg::dateFinalised(FlipDateOrder(limit));
        return r;
    }
    // Both ends of the fiscal year are accepted.
    if (stored < company.XrisiStartDate.str() || stored > company.XrisiEndDate.str()) {
        r.outcome = DateCheck::Refused;
        r.message = entrymsg::dateOutsideYear();
        return r;
    }
    r.outcome = DateCheck::Accepted;
    r.shown = shown;
    r.stored = stored;
    return r;
}

// Compares the first four characters as text: a year starting "2021/01/01" gives "2021" >= "2021",
// so its numbers must be digits only.
bool numbersAreDigitsOnly(const QString& xrisiStartDate) { return xrisiStartDate.left(4) >= QStringLiteral("2021"); }

QString numberRefusal(const QString& xrisiStartDate, const QString& number) {
    if (!numbersAreDigitsOnly(xrisiStartDate)) return {};
    // An empty number is refused under the same rule.
    if (number.isEmpty() || !allDigits(number)) return entrymsg::numberDigitsOnly();
    return {};
}

std::optional<QString> advanceDocumentNumber(const QString& number) {
    // Numbers longer than ten characters are not advanced. Only the trailing run of ASCII digits
    // is raised, and its leading zeros are lost: "INV-0099" gives "INV-100". A number that does
    // not end in a digit gives nullopt.
    if (number.size() > 10) return std::nullopt;
    qsizetype start = number.size();
    while (start > 0 && isAsciiDigit(number[start - 1])) --start;
    if (start == number.size()) return std::nullopt;
    return number.left(start) + plusOne(number.mid(start));
}

// The checks run in this order and the first missing item is reported. Either a company name or a
// last name is enough.
QString entryPrecondition(const EdraRec& c) {
    const QString tail = QStringLiteral(". Η διαδικασία δεν μπορεί να εκτελεστεί");
    if (c.AFM.isEmpty()) return QStringLiteral("Δεν έχετε ορίσει ΑΦΜ εταιρείας") + tail;
    if (c.CompanyName.isEmpty() && c.LastNameA.isEmpty())
        return QStringLiteral("Δεν έχετε ορίσει Επωνυμία ή Επώνυμο εταιρείας") + tail;
    if (c.Code019.isEmpty()) return QStringLiteral("Δεν έχετε ορίσει κατηγορία βιβλίων έδρας") + tail;
    if (c.XrisiStartDate.isEmpty() || c.XrisiEndDate.isEmpty() || c.XrisiPeriodCount <= 0)
        return QStringLiteral("Δεν έχετε ορίσει ημερομηνίες χρήσης ή περιόδους χρήσης") + tail;
    return {};
}

int resolveVatRegime(Database& db, const RegimeInput& in) {
    // With parType 1 the company is the issuer; otherwise the counterparty is. The FPASynd lookup
    // is keyed by issuer first, then the other side.
    const bool income = in.parType == 1;
    const int issuer = income ? in.companySide : in.counterpartySide;
    const int other = income ? in.counterpartySide : in.companySide;
    const QVariant found = db.scalar(QStringLiteral("SELECT ResultKathFPA FROM %1 WHERE IssuerKathFPA = ? AND OtherKathFPA = ?")
                                         .arg(db.qualified(Scope::Shared, QStringLiteral("FPASynd"))),
                                     {issuer, other});
    // When there is no matching row, the regime is 0.
    int r = found.isNull() ? 0 : found.toInt();
    // For a service (isParoxi), a regime that was found is forced to 1 whenever either side's
    // regime is 1.
    if (in.isParoxi && r > 0 && (in.companySide == 1 || in.counterpartySide == 1)) r = 1;
    // The caller's fallback applies only when neither the table nor the service rule gave a
    // regime.
    if (r == 0) r = in.fallback;
    return r;
}

}  // namespace vlt::documents
