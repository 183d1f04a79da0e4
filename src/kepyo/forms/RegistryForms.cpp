/*
 * Describes each form's pages as data and provides the windows that show them. Helper functions
 * fill a PageBuilder row by row, mostly from shared blocks (office, address, books, period, VAT),
 * and each build function turns one or more builders into FormPage entries. The page-list
 * accessors build each list once, on first use, into a function-static that the windows point at
 * for their whole life. Each window subclass hands its list to TRegistryForm, calls FormCreate,
 * and fills its boxes and squares from the open company record in FillFromCompany through setText
 * and press.
 */
#include "kepyo/forms/RegistryForms.h"

#include "kepyo/forms/Utf8.h"

#include <QLineEdit>

#include "core/DateReading.h"
#include "core/Records.h"

namespace vlt::kepyo {

namespace {

using T = TickKind;


// A single square with its name, caption, the letter drawn on its picture and whether it starts
// pressed.
Tick tk(const char* name, const char* caption, const char* letter = "", bool down = false) {
    return Tick{S(name), S(caption), S(letter), down};
}

// The numbered buttons prefix_1..prefix_n with their captions.
QList<Tick> numbered(const char* prefix, const QStringList& captions) {
    // Example: numbered("sbBook", {Α, Β, Γ}) gives sbBook_1, sbBook_2 and sbBook_3, captioned Α, Β
    // and Γ.
    QList<Tick> out;
    for (int k = 0; k < captions.size(); ++k)
        out << Tick{QStringLiteral("%1_%2").arg(S(prefix)).arg(k + 1), captions[k]};
    return out;
}

// A centred box of 10 characters flagged as a date, so that buildPage makes it a full-year date
// field with no typing limit.
Cell date(const char* name, const char* caption, double weight = 1) {
    Cell c = box(S(name), 10, S(caption), weight, Qt::AlignCenter);
    c.date = true;
    return c;
}

// The fields the tax office fills in, and the declarant's signature.
void officeBlock(PageBuilder& b) {
    // Each first page, and M4 and M6, ends with this block.
    b.section(S("ΣΥΜΠΛΗΡΩΝΕΤΑΙ ΑΠΟ ΤΗΝ ΥΠΗΡΕΣΙΑ"));
    b.row({office(S("Υπηρεσία:")), office(S("Ημ/νία Παραλαβής:")), office(S("Ημ/νία Ελέγχου:"))});
    b.row({office(S("Ο/Η Παραλαβών/ούσα (Υπογραφή)")), office(S("Ο/Η Ελέγξας/ασα (Υπογραφή)")),
           office(S("Ο/Η Δηλών/ούσα (Υπογραφή)"))},
          56);
}

// The business address and the mailing address (M2 page 1, M3 page 2).
void addressBlock(PageBuilder& b) {
    // fillBusiness fills the business boxes and then copies them into the mailing boxes by these
    // names, so the names must stay paired.
    b.section(S("ΔΙΕΥΘΥΝΣΗ ΑΣΚΗΣΗΣ ΔΡΑΣΤΗΡΙΟΤΗΤΑΣ"));
    b.row({box(S("edAddress1"), 70, S("Οδός-Αριθμός"), 2), box(S("edAddress2"), 125, S("Τ.Κ.-Περιοχή - Δήμος/Κοινότητα"), 3)});
    b.row({box(S("edNomos"), 30, S("Νομός"), 2), box(S("edPhone"), 15, S("Τηλέφωνο")), box(S("edFAX"), 15, S("Fax"))});
    b.section(S("ΔΙΕΥΘΥΝΣΗ ΑΛΛΗΛΟΓΡΑΦΙΑΣ"));
    b.row({box(S("edMailAddress1"), 70, S("Οδός-Αριθμός"), 2),
           box(S("edMailAddress2"), 125, S("Τ.Κ.-Περιοχή - Δήμος/Κοινότητα"), 3)});
    b.row({box(S("edMailNomos"), 30, S("Νομός"), 2), box(S("edMailPhone"), 15, S("Τηλέφωνο")),
           box(S("edMailFAX"), 15, S("Fax"))});
}

// The squares of the books' code (M2 page 2, M3 page 2).
void kbsBlock(PageBuilder& b) {
    // Only the analytic-accounting squares form AtMostOne groups; the rest may be pressed in any
    // combination.
    b.section(S("ΚΒΣ"));
    b.row({ticks(S("ΚΑΤΗΓΟΡΙΑ ΒΙΒΛΙΩΝ"), T::Independent, numbered("sbBook", {S("Α"), S("Β"), S("Γ")})),
           ticks(QString(), T::Independent,
                 numbered("sbYpoxreoi", {S("Μη Υπόχρεοι"), S("Απαλλασσόμενοι"), S("Απαλλασσόμενοι με Α.Π.Δ.")}), 2)});
    b.row({ticks(S("ΤΡΟΠΟΣ ΕΝΑΡΞΗΣ"), T::Independent,
                 numbered("sbEnarxiType", {S("Υποχρεωτικά"), S("Προαιρετικά"), S("Υποχρεωτικά με Α.Π.Δ.")}), 1.2),
           ticks(S("ΤΡΟΠΟΣ ΤΗΡΗΣΗΣ"), T::Independent,
                 numbered("sbTropos", {S("Μηχανογραφικά"), S("Χειρόγραφα"), S("Μικτά")}))});
    b.row({ticks(S("ΤΟΠΟΣ ΤΗΡΗΣΗΣ"), T::Independent, numbered("sbTopos", {S("Έδρα"), S("Εγκατάσταση"), S("Λογιστής")}), 1.2),
           ticks(S("ΑΝΑΛΥΤΙΚΗ ΛΟΓΙΣΤΙΚΗ"), T::AtMostOne, numbered("sbAnalitiki", {S("ΟΧΙ"), S("ΝΑΙ")}), 0.7),
           ticks(S("ΕΝΤΑΞΗ ΣΤΗΝ ΑΝΑΛΥΤΙΚΗ ΛΟΓΙΣΤΙΚΗ"), T::AtMostOne,
                 numbered("sbAnalitikiType", {S("Υποχρεωτικά"), S("Προαιρετικά")}), 0.9)});
}

// The management period's boxes (M2 page 2, M3 page 2).
void periodBlock(PageBuilder& b) {
    b.section(S("ΔΙΑΧΕΙΡΙΣΤΙΚΗ ΠΕΡΙΟΔΟΣ"));
    // edEndDate is the box fillBusiness fills with the end of the company's financial year.
    b.row({date("edEndDate", "Ημ/νία Λήξης Διαχειριστικής Περιόδου", 1.3),
           date("edEndFirstDate", "Ημ/νία Λήξης Πρώτης Διαχειριστικής Περιόδου", 1.5),
           box(S("edApofasiNbr"), 20, S("Αρ. Απόφασης")), date("edApofasiDate", "Ημ/νία Απόφασης")});
}

// Used on M2 page 2 and M3 page 3.
void chamberRow(PageBuilder& b) {
    b.row({box(S("edEpimelitirioName"), 100, S("Επωνυμία Επιμελητηρίου / Συλλόγου"), 3),
           box(S("edEpimelitirioNbr"), 50, S("Αρ. Εγγραφής"), 1.2), date("edEpimelitirioDate", "Ημ/νία Εγγραφής")});
}

// The VAT squares (M2 page 2, M3 page 2); the intra-community squares differ in order.
void vatBlock(PageBuilder& b, const QStringList& endok) {
    b.section(S("Φ.Π.Α."));
    b.row({ticks(S("ΥΠΑΓΩΓΗ Φ.Π.Α."), T::AtMostOne, numbered("sbFPAYpagwgi", {S("ΟΧΙ"), S("ΝΑΙ")})),
           ticks(S("ΤΡΟΠΟΣ ΕΝΤΑΞΗΣ"), T::Independent, numbered("sbFPATropos", {S("Υποχρεωτικά"), S("Προαιρετικά")}),
                 1.4)});
    b.row({ticks(S("ΚΑΘΕΣΤΩΣ Φ.Π.Α."), T::Independent,
                 numbered("sbFPAKathestws", {S("Απαλλασσομένων"), S("Τεκμαρτό"), S("Καπνοβ/κών"), S("Αρθρ. 36 Α"),
                                             S("Αγροτών"), S("Κανονικό"), S("Πρακτ. Ταξ."), S("Αρθρ. 36 Β")}),
                 1, 4)});
    // The intra-community squares may combine, while their manner of joining (sbEndokType) allows
    // at most one.
    b.row({ticks(S("ΕΝΔΟΚΟΙΝΟΤΙΚΕΣ ΣΥΝΑΛΛΑΓΕΣ"), T::Independent, numbered("sbEndok", endok), 2.3),
           ticks(QString(), T::AtMostOne, numbered("sbEndokType", {S("Υποχρεωτικά"), S("Προαιρετικά")}), 1)});
    b.row({ticks(S("ΕΙΔΙΚΟΣ ΦΟΡΟΣ ΚΑΤΑΝΑΛΩΣΗΣ"), T::AtMostOne, numbered("sbEidikosForos", {S("ΟΧΙ"), S("ΝΑΙ")})),
           ticks(QString(), T::Independent,
                 numbered("sbEidikosForosType", {S("Καπνοβ/κών"), S("Αλκοολούχων"), S("Πετρελαιοειδών")}), 1.6)});
}

// Returned as a single cell so it can stand alone in a row on M2 page 2 and M3 page 3.
Cell askisi() {
    return ticks(S("ΤΡΟΠΟΣ ΑΣΚΗΣΗΣ ΔΡΑΣΤΗΡΙΟΤΗΤΑΣ"), T::AtMostOne,
                 numbered("sbAskisiType", {S("Συνέχεια"), S("Εποχικά"), S("Πλανόδια")}));
}

// The tax number at the foot of a page, printed whole.
void footAfm(PageBuilder& b, const char* name) {
    // A blank note of weight 3 pushes the 10-character tax box to the right. The box names used
    // are filled with the company's tax number by fillBusiness.
    b.row({note(QString(), 3), box(S(name), 10, S("Α.Φ.Μ."), 1, Qt::AlignCenter)});
}

void coDeclarations(PageBuilder& b, const char* heading, const QStringList& declarations) {
    b.section(S("ΣΥΝΥΠΟΒΑΛΛΟΜΕΝΕΣ ΔΗΛΩΣΕΙΣ"));
    // The yes/no squares form an ExactlyOne group; the list of co-submitted declarations may
    // combine freely.
    b.row({ticks(S(heading), T::ExactlyOne, numbered("sbSinipoboli", {S("ΟΧΙ"), S("ΝΑΙ")}), 1),
           ticks(S("ΣΥΝΥΠΟΒΑΛΛΟΝΤΑΙ ΔΗΛΩΣΕΙΣ"), T::Independent, numbered("sbDiloseis", declarations), 3.2, 4)});
}

// Kept as a static so that every form's heading starts from the same list; the callers' + builds a
// new list and leaves this one unchanged.
const QStringList& kDilosi() {
    static const QStringList t = {S("Δ Η Λ Ω Σ Η")};
    return t;
}

FormPage formPage(PageBuilder& b, const char* reportClass, const char* title) {
    // The paper layout is left empty, so the page prints its screen picture.
    return FormPage{b.take(), {}, S(reportClass), S(title)};
}

QList<FormPage> buildM1() {
    PageBuilder b;
    b.registryHead(kDilosi() + QStringList{S("ΑΠΟΔΟΣΗΣ Α.Φ.Μ./"), S("ΜΕΤΑΒΟΛΗΣ ΑΤΟΜΙΚΩΝ ΣΤΟΙΧΕΙΩΝ")},
                   {box(S("edMetaboliDate"), 30, S("Ημ/νία Μεταβολής:"), 1, Qt::AlignCenter),
                    box(S("edDoyDescr"), 40, S("Δ.Ο.Υ.:"), 1.7)});
    // An ExactlyOne group with neither square down, so no kind is chosen until the user presses
    // one.
    b.row({ticks(S("ΕΙΔΟΣ ΔΗΛΩΣΗΣ"), T::ExactlyOne,
                 {tk("sbDilType_1", "Απόδοση Α.Φ.Μ."), tk("sbDilType_2", "Μεταβολή Ατομικών Στοιχείων")}, 2.2),
           nine(S("edAFM"), 15, S("Α.Φ.Μ."), 1)});
    b.section(S("ΑΤΟΜΙΚΑ ΣΤΟΙΧΕΙΑ"));
    b.row({box(S("edBigNameA"), 60, S("Επώνυμο Α'"), 2), box(S("edName"), 40, S("Όνομα"), 1.4),
           box(S("edBigNameB"), 60, S("Επωνυμο Β'"), 2)});
    b.row({box(S("edFBigName"), 60, S("Επωνυμο Πατέρα"), 2), box(S("edFName"), 40, S("Όνομα Πατέρα"), 1.5),
           box(S("edMBigName"), 40, S("Πατρικό Επώνυμο Μητέρας"), 2), box(S("edMName"), 20, S("Όνομα Μητέρας"), 1.3)});
    // A tick's mark prints under its label, so the sex squares set labels apart from their names.
    Tick male = tk("sbSex_1", "Άρρεν", "A");
    male.label = S("edSEX_1");
    Tick female = tk("sbSex_2", "Θήλυ", "Θ");
    female.label = S("edSEX_2");
    b.row({ticks(S("Φύλλο"), T::ExactlyOne, {male, female}, 1.2), date("edBirthDate", "Ημερομηνία Γέννησης"),
           date("edDeathDate", "Ημερομηνία Θανάτου")});
    b.row({box(S("edBornGreece"), 50, S("Τόπος Γέννησης στην Ελλάδα (Δήμος/Κοινότητα-Νομός)")),
           box(S("edBornExwteriko"), 50, S("Χώρα Γέννησης στο Εξωτερικό"))});
    b.row({box(S("edATEidos"), 5, S("Είδος"), 0.6, Qt::AlignCenter), box(S("edATNum"), 10, S("Αριθμός"), 1),
           box(S("edATDateIssue"), 30, S("Ημ/νία Έκδοσης"), 1), box(S("edATArxi"), 30, S("Εκδούσα Αρχή"), 1.6),
           box(S("edIpikootita"), 30, S("Υπηκοότητα"), 1.3)});
    b.row({box(S("edJob"), 100, S("Επάγγελμα"), 3), box(S("edKatastasi"), 30, S("Κατάσταση Φορολογούμενου"), 1.5)});
    b.row({box(S("edOikogKatastasi"), 50, S("Οικογενειακή Κατάσταση"), 1.5), box(S("edOikogDate"), 30, S("Ημερομηνία"), 1),
           nine(S("edSyzAFM"), 15, S("Α.Φ.Μ. Συζύγου"), 1.35), box(S("edSyzBigName"), 30, S("Ονοματεπώνυμο Συζύγου"), 1.8)});
    b.section(S("ΔΙΕΥΘΥΝΣΗ ΚΑΤΟΙΚΙΑΣ"));
    b.row({ticks(S("Κατοικία"), T::ExactlyOne, {tk("sbAddressType_1", "Ελλάδα"), tk("sbAddressType_2", "Εξωτερικό")}, 1),
           box(S("edAddress1"), 70, S("Οδός-Αριθμός"), 2.5)});
    b.row({box(S("edAddress2"), 125, S("Τ.Κ.-Περιοχή - Δήμος/Κοινότητα"), 3), box(S("edNomos"), 50, S("Νομός"), 1.2)});
    b.row({box(S("edPhone"), 15, S("Τηλέφωνο")), box(S("edFAX"), 15, S("Fax")),
           box(S("edAddressExoterikoy"), 100, S("Χώρα Κατοικίας στο Εξωτερικό"), 2)});
    b.section(S("ΣΥΝΥΠΟΒΑΛΛΟΜΕΝΕΣ ΔΗΛΩΣΕΙΣ"));
    b.row({ticks(S("ΣΥΝΥΠΟΒΑΛΛΕΤΑΙ ΔΗΛΩΣΗ ΣΧΕΣΕΩΝ"), T::ExactlyOne,
                 {tk("sbSxesi_1", "ΟΧΙ", "O"), tk("sbSxesi_2", "ΝΑΙ", "N")}),
           ticks(S("ΣΥΝΥΠΟΒΑΛΛΕΤΑΙ ΜΕ ΔΗΛΩΣΗ"), T::ExactlyOne,
                 {tk("sbSinipoboli_1", "ΟΧΙ", "O"), tk("sbSinipoboli_2", "ΝΑΙ", "N")}),
           ticks(QString(), T::AtMostOne,
                 {tk("sbSinipoboliType_1", "ΕΝΑΡΞΗΣ/ΜΕΤΑΒΟΛΗΣ ΦΠ"), tk("sbSinipoboliType_2", "ΥΠΟ ΙΔΡΥΣΗ ΦΠ")}, 1.6, 1)});
    officeBlock(b);
    return {formPage(b, "TfiEntypoM11Prn", "M1 Σελ.1")};
}

QList<FormPage> buildM2() {
    QList<FormPage> pages;
    {
        PageBuilder b;
        b.registryHead(kDilosi() + QStringList{S("ΕΝΑΡΞΗΣ / ΜΕΤΑΒΟΛΗΣ ΕΡΓΑΣΙΩΝ"), S("ΦΥΣΙΚΟΥ ΠΡΟΣΩΠΟΥ")},
                       {box(S("edDoyDescr"), 40, S("Δ.Ο.Υ.:"))});
        // On M2 and M3 the kind is an AtMostOne group starting on ΕΝΑΡΞΗ, so the user may release
        // it.
        b.row({ticks(S("ΕΙΔΟΣ ΔΗΛΩΣΗΣ"), T::AtMostOne,
                     {tk("sbDilType_1", "ΕΝΑΡΞΗ", "", true), tk("sbDilType_2", "ΜΕΤΑΒΟΛΗ")}, 1.5),
               nine(S("edAFM"), 15, S("Α.Φ.Μ."), 1)});
        b.section(S("ΒΑΣΙΚΑ ΣΤΟΙΧΕΙΑ ΦΥΣΙΚΟΥ ΠΡΟΣΩΠΟΥ"));
        b.row({box(S("edBigNameA"), 60, S("Επώνυμο Α'"), 2), box(S("edName"), 40, S("Όνομα"), 1.4),
               box(S("edBigNameB"), 60, S("Επωνυμο Β'"), 2)});
        b.row({box(S("edFName"), 40, S("Όνομα Πατέρα"), 1), note(QString(), 2)});
        b.section(S("ΣΤΟΙΧΕΙΑ ΕΠΙΧΕΙΡΗΣΗΣ"));
        b.row({box(S("edCompTitle"), 50, S("Τίτλος"), 2), date("edCompStartDate", "Ημ/νία Έναρξης Επιχείρησης"),
               date("edCompChangeDate", "Ημ/νία Μεταβολής Επιχείρησης")});
        // Starts with ΝΑΙ pressed; as an ExactlyOne group, it is only released by pressing ΟΧΙ.
        b.row({ticks(S("Πρώτη Έναρξη"), T::ExactlyOne,
                     {tk("sbCompFirstEnarxi_1", "ΝΑΙ", "", true), tk("sbCompFirstEnarxi_2", "ΟΧΙ")}, 1),
               box(S("edCompProeleysi"), 40, S("Προέλευση Έναρξης"), 1.5),
               box(S("edCompStatus"), 50, S("Κατάσταση Επιχείρησης"), 1.5)});
        addressBlock(b);
        officeBlock(b);
        pages << formPage(b, "TfiEntypoM21Prn", "M2 Σελ.1");
    }
    {
        PageBuilder b;
        kbsBlock(b);
        periodBlock(b);
        chamberRow(b);
        // These captions are in a different order from M3's, so the numbers sbEndok_2 to sbEndok_4
        // mean different squares on the two forms.
        vatBlock(b, {S("Δεν ασκεί"), S("Αποκτήσεις"), S("Παραδόσεις"), S("Παροχή Υπηρεσιών")});
        b.row({askisi()});
        footAfm(b, "edAFMPage2");
        pages << formPage(b, "TfiEntypoM22Prn", "M2 Σελ.2");
    }
    {
        PageBuilder b;
        b.activities(6);
        coDeclarations(b, "ΣΥΝΥΠΟΒΑΛΛΟΜΕΝΕΣ ΔΗΛΩΣΕΙΣ",
                       {S("Απόδοσης ΑΦΜ"), S("Μεταβολής Ατομ. Στοιχείων"), S("Δραστηριοτήτων Επιχ."), S("Σχέσεων Φορ."),
                        S("Εγκατ. Εσωτ."), S("Εγκατ Εξωτ."), S("Πωλήσεων από Απόσταση")});
        footAfm(b, "edAFMPage3");
        pages << formPage(b, "TfiEntypoM23Prn", "M2 Σελ.3");
    }
    return pages;
}

QList<FormPage> buildM3() {
    QList<FormPage> pages;
    {
        PageBuilder b;
        b.registryHead(kDilosi() + QStringList{S("ΕΝΑΡΞΗΣ / ΜΕΤΑΒΟΛΗΣ ΕΡΓΑΣΙΩΝ"), S("ΜΗ ΦΥΣΙΚΟΥ ΠΡΟΣΩΠΟΥ"),
                                               S("( Ν Ο Μ Ι Κ Α  Π Ρ Ο Σ Ω Π Α  Ή  Ε Ν Ω Σ Ε Ι Σ  Π Ρ Ο Σ Ω Π Ω Ν )")},
                       {box(S("edDoyDescr"), 40, S("Δ.Ο.Υ.:"))});
        b.row({ticks(S("ΕΙΔΟΣ ΔΗΛΩΣΗΣ"), T::AtMostOne,
                     {tk("sbDilType_1", "ΕΝΑΡΞΗ", "", true), tk("sbDilType_2", "ΜΕΤΑΒΟΛΗ")}, 1.5),
               nine(S("edAFM"), 15, S("Α.Φ.Μ."), 1)});
        b.section(S("ΒΑΣΙΚΑ ΣΤΟΙΧΕΙΑ ΜΗ ΦΥΣΙΚΟΥ ΠΡΟΣΩΠΟΥ"));
        b.row({box(S("edBigName"), 100, S("Επωνυμία"))});
        b.row({box(S("edCompTitle"), 100, S("Τίτλος"), 2), box(S("edCompMorfi"), 100, S("Μορφή Μη Φυσικού Προσώπου"), 1.5)});
        b.row({date("edCompStartDate", "Ημ/νία Έναρξης Επιχείρησης"), date("edCompChangeDate", "Ημ/νία Μεταβολής Επιχείρησης"),
               ticks(S("ΙΔΙΟΤΗΤΑ ΕΠΙΧΕΙΡΗΣΗΣ"), T::AtMostOne,
                     numbered("sbCompIdiotita", {S("Αλλοδαπή"), S("Αγροτική"), S("Δημόσια"), S("Λοιπή")}), 2.6)});
        b.section(S("ΚΑΤΑΣΤΑΤΙΚΟ"));
        b.row({box(S("edCompArKat"), 40, S("Αρ. Καταστατικού"), 1.3), date("edCompEpikirDate", "Ημ/νία Επικύρωσης Καταστατικού"),
               box(S("edCompArxiEpikir"), 60, S("Αρχή Επικύρωσης"), 2)});
        b.section(S("ΣΤΟΙΧΕΙΑ ΕΠΙΧΕΙΡΗΣΗΣ"));
        b.row({box(S("edCompProeleysi"), 100, S("Προέλευση Έναρξης")), box(S("edCompAitiaChange"), 100, S("Αιτία Μεταβολής"))});
        b.row({box(S("edCompStatus"), 100, S("Κατάσταση Επιχείρησης"), 2), date("edCompEndDate", "Λήξη Διάρκειας Μη Φ.Π.")});
        b.row({box(S("edCompFEKNbr"), 50, S("Αρ. Φ.Ε.Κ./Τ.Α.Π.Ε.Τ.")), box(S("edCompKefalaio"), 50, S("Κεφάλαιο")),
               box(S("edCompFEKEtos"), 50, S("Έτος Φ.Ε.Κ./Τ.Α.Π.Ε.Τ.")), box(S("edCompMetoxesType"), 50, S("Είδος Μετοχών"))});
        officeBlock(b);
        pages << formPage(b, "TfiEntypoM31Prn", "M3 Σελ.1");
    }
    {
        PageBuilder b;
        addressBlock(b);
        kbsBlock(b);
        periodBlock(b);
        // Here sbEndok_2 is the services square, while on M2 it is the acquisitions square.
        vatBlock(b, {S("Δεν ασκεί"), S("Παροχή Υπηρεσιών"), S("Αποκτήσεις"), S("Παραδόσεις")});
        footAfm(b, "edAFMPage2");
        pages << formPage(b, "TfiEntypoM32Prn", "M3 Σελ.2");
    }
    {
        PageBuilder b;
        // Leaves space at the top of page 3 before its first row.
        b.skip(4);
        b.row({askisi()});
        b.section(S("ΕΠΙΜΕΛΗΤΗΡΙΟ / ΣΥΛΛΟΓΟΣ"));
        chamberRow(b);
        b.row({box(S("edErgo"), 100, S("ΠΕΡΙΓΡΑΦΗ ΕΡΓΟΥ ΚΟΙΝΟΠΡΑΞΙΑΣ"))});
        b.activities(3);
        coDeclarations(b, "ΣΥΝΥΠΟΒΑΛΛΟΜΕΝΕΣ ΔΗΛΩΣΕΙΣ",
                       {S("Μελών Μη Φ.Π."), S("Δραστηριοτήτων Επιχ."), S("Σχέσεων Φορ."), S("Εγκατ. Εσωτ."),
                        S("Εγκατ Εξωτ."), S("Πωλήσεων από Απόσταση"), S("Έδρας Αλλοδαπής Επιχ.")});
        footAfm(b, "edAFMPage3");
        pages << formPage(b, "TfiEntypoM33Prn", "M3 Σελ.3");
    }
    return pages;
}

QList<FormPage> buildM4() {
    PageBuilder b;
    b.registryHead(kDilosi() + QStringList{S("ΔΙΑΚΟΠΗΣ ΕΡΓΑΣΙΩΝ")},
                   {date("edDiakopiDate", "Ημ/νία Διακοπής:"), box(S("edDoyDescr"), 40, S("Δ.Ο.Υ.:"), 1.7)});
    b.row({box(S("edAitiaDiakopis"), 50, S("Αιτία Διακοπής:"), 2),
           ticks(S("ΣΥΝΥΠΟΒΑΛΛΕΤΑΙ ΔΗΛΩΣΗ ΣΧΕΣΕΩΝ"), T::ExactlyOne,
                 {tk("sbSxesi_1", "ΟΧΙ", "O"), tk("sbSxesi_2", "ΝΑΙ", "N")}, 1)});
    b.section(S("ΣΤΟΙΧΕΙΑ ΦΥΣΙΚΟΥ ΠΡΟΣΩΠΟΥ"));
    b.row({nine(S("edAFM"), 15, S("Α.Φ.Μ."), 1.2), box(S("edBigNameA"), 60, S("Επώνυμο Α'"), 2),
           box(S("edName"), 40, S("Όνομα"), 1.4)});
    b.row({box(S("edBigNameB"), 60, S("Επωνυμο Β'"), 2), box(S("edFName"), 40, S("Όνομα Πατέρα"), 1.4)});
    b.section(S("Διεύθυνση ΚΑΤΟΙΚΙΑΣ"));
    b.row({box(S("edAddress1"), 70, S("Οδός-Αριθμός"), 2), box(S("edAddress2"), 125, S("Τ.Κ.-Περιοχή - Δήμος/Κοινότητα"), 3)});
    b.row({box(S("edNomos"), 50, S("Νομός"), 2), box(S("edPhone"), 15, S("Τηλέφωνο")), box(S("edFAX"), 15, S("Fax"))});
    b.section(S("ΣΤΟΙΧΕΙΑ ΜΗ ΦΥΣΙΚΟΥ ΠΡΟΣΩΠΟΥ"));
    b.paragraph(S("(Νομικά Πρόσωπα ή Ενώσεις Προσώπων)"), 16);
    b.row({nine(S("edCompAFM"), 15, S("Α.Φ.Μ."), 1.2), box(S("edCompBigName"), 100, S("Επωνυμία"), 3.4)});
    b.row({box(S("edCompArKat"), 30, S("Αρ. Καταστατικού")), date("edCompEpikirDate", "Ημ/νία Επικύρωσης Καταστατικού"),
           box(S("edCompArFEK"), 30, S("Αρ. Φ.Ε.Κ./Τ.Α.Π.Ε.Τ.")), box(S("edCompEtosFEK"), 30, S("Έτος Φ.Ε.Κ./Τ.Α.Π.Ε.Τ."))});
    b.row({box(S("edCompArxiEpikir"), 100, S("Αρχή Επικύρωσης"))});
    b.section(S("Διεύθυνση Αλληλογραφίας"));
    b.row({box(S("edCompAddress1"), 70, S("Οδός-Αριθμός"), 2),
           box(S("edCompAddress2"), 125, S("Τ.Κ.-Περιοχή - Δήμος/Κοινότητα"), 3)});
    b.row({box(S("edCompNomos"), 50, S("Νομός"), 2), box(S("edCompPhone"), 15, S("Τηλέφωνο")),
           box(S("edCompFAX"), 15, S("Fax"))});
    officeBlock(b);
    return {formPage(b, "TfiEntypoM41Prn", "M4 Σελ.1")};
}

QList<FormPage> buildM6() {
    PageBuilder b;
    b.registryHead(kDilosi() + QStringList{S("ΔΡΑΣΤΗΡΙΟΤΗΤΩΝ ΕΠΙΧΕΙΡΗΣΗΣ")}, {box(S("edDoyDescr"), 40, S("Δ.Ο.Υ.:"))});
    b.section(S("ΣΤΟΙΧΕΙΑ ΦΟΡΟΛΟΓΟΥΜΕΝΟΥ"));
    b.row({nine(S("edAFM"), 15, S("Α.Φ.Μ."), 1.2), box(S("edBigName"), 100, S("Ονοματεπώνυμο / Επωνυμία"), 3.4)});
    b.activities(5);
    b.row({ticks(S("ΣΥΝΥΠΟΒΑΛΛΕΤΑΙ ΜΕ ΔΗΛΩΣΗ"), T::ExactlyOne,
                 numbered("sbSinipoboli", {S("Έναρξης"), S("Μεταβολής")})),
           note(QString(), 2)});
    officeBlock(b);
    return {formPage(b, "TfiEntypoM61Prn", "M6 Σελ.1")};
}

// The solemn declaration: the screen picture (736 x 839) and the printed one (738 x 1039), which
// adds the annex heading, the emblem, the date and signature lines and the footnotes.
ReplicaLayout build1599(bool paper) {
    // The paper picture is 2 pixels wider and 200 taller than the screen picture.
    PageBuilder b(paper ? 738 : 736, paper ? 1039 : 839);
    if (paper) {
        ReplicaItem annex;
        annex.kind = ItemKind::Text;
        annex.caption = S("ΠΑΡΑΡΤΗΜΑ Ι");
        annex.textPx = 10;
        annex.bold = true;
        // The annex heading sits at the left margin, at the builder's current height, in a 200 x
        // 14 frame.
        annex.frame = QRect(PageBuilder::kMargin, b.y(), 200, 14);
        b.add(annex);
        b.skip(6);
        b.emblem(78, 65);
    }
    b.title({S("ΥΠΕΥΘΥΝΗ ΔΗΛΩΣΗ"), S("(άρθρο 8 Ν.1599/1986)")}, 15);
    ReplicaItem noteFrame;
    noteFrame.kind = ItemKind::Office;
    // The note's frame is inset 40 pixels from each side of the content width.
    noteFrame.frame = QRect(PageBuilder::kMargin + 40, b.y(), b.contentWidth() - 80, 34);
    b.add(noteFrame);
    ReplicaItem note;
    note.kind = ItemKind::Text;
    note.caption = S("Η ακρίβεια των στοιχείων που υποβάλλονται με αυτή τη δήλωση μπορεί να ελεγχθεί με βάση το "
                     "αρχείο άλλων υπηρεσιών (άρθρο 8 παρ. 4 Ν. 1599/1986)");
    note.textPx = 10;
    note.align = Qt::AlignHCenter;
    // The note's text sits 6 pixels inside the frame's sides and 2 inside its top and bottom.
    note.frame = noteFrame.frame.adjusted(6, 2, -6, -2);
    b.add(note);
    b.skip(40);
    b.row({box(S("edPros"), 100, S("ΠΡΟΣ(1):"))});
    b.row({box(S("edName"), 40, S("Ο – Η Όνομα:")), box(S("edBigName"), 60, S("Επώνυμο:"), 1.4)});
    b.row({box(S("edFather"), 100, S("Όνομα και Επώνυμο Πατέρα:"))});
    b.row({box(S("edMother"), 100, S("Όνομα και Επώνυμο Μητέρας:"))});
    b.row({box(S("edBirthDate"), 100, S("Ημερομηνία γέννησης(2):")), box(S("edBirthPlace"), 100, S("Τόπος Γέννησης:"), 1.6)});
    b.row({box(S("edTaytNum"), 100, S("Αριθμός Δελτίου Ταυτότητας:")), box(S("edPhone"), 100, S("Τηλ:"))});
    Cell street = box(S("edOdos"), 100, S("Οδός:"), 1.4);
    // The street number and the postcode hold what their narrow boxes print whole: the size of
    // the company's fields they are filled from.
    Cell number = box(S("edNbr"), 15, S("Αριθ:"), 0.45);
    b.row({box(S("edTopos"), 100, S("Τόπος Κατοικίας:"), 1.3), street, number, box(S("edZipCode"), 15, S("ΤΚ:"), 0.6)});
    b.row({box(S("edFAX"), 100, S("Αρ. Τηλεομοιοτύπου (Fax):")),
           box(S("edemail"), 100, S("Δ/νση Ηλεκτρ. Ταχυδρομείου (Εmail):"), 1.5)});
    b.paragraph(S("Με ατομική μου ευθύνη και γνωρίζοντας τις κυρώσεις (3), που προβλέπονται από τις διατάξεις της "
                  "παρ. 6 του άρθρου 22 του Ν. 1599/1986, δηλώνω ότι:"),
                32, 10.5);
    // Fourteen numbered lines, edLine1 to edLine14, each limited to 92 characters.
    for (int n = 1; n <= 14; ++n) b.line(QStringLiteral("edLine%1").arg(n), 92, true, 9);
    if (paper) {
        b.skip(6);
        ReplicaItem t;
        t.kind = ItemKind::Text;
        t.textPx = 10;
        t.align = Qt::AlignRight;
        t.frame = QRect(PageBuilder::kMargin, b.y(), b.contentWidth() - 20, 16);
        t.caption = S("Ημερομηνία: ……/……/20……");
        b.add(t);
        // The signature line sits 22 pixels under the date, and the caption under it another 36
        // pixels lower.
        t.frame.translate(0, 22);
        t.caption = S("Ο – Η Δηλ.");
        b.add(t);
        t.frame.translate(0, 36);
        t.caption = S("(Υπογραφή)");
        b.add(t);
        b.skip(74);  // the footnotes under the signature's line
        b.paragraph(S("(1) Αναγράφεται από τον ενδιαφερόμενο πολίτη ή Αρχή ή η Υπηρεσία του δημόσιου τομέα, που "
                      "απευθύνεται η αίτηση."),
                    22, 8);
        b.paragraph(S("(2) Αναγράφεται ολογράφως."), 12, 8);
        b.paragraph(S("(3) «Όποιος εν γνώσει του δηλώνει ψευδή γεγονότα ή αρνείται ή αποκρύπτει τα αληθινά με έγγραφη "
                      "υπεύθυνη δήλωση του άρθρου 8 τιμωρείται με φυλάκιση τουλάχιστον τριών μηνών. Εάν ο υπαίτιος "
                      "αυτών των πράξεων σκόπευε να προσπορίσει στον εαυτόν του ή σε άλλον περιουσιακό όφελος "
                      "βλάπτοντας τρίτον ή σκόπευε να βλάψει άλλον, τιμωρείται με κάθειρξη μέχρι 10 ετών»."),
                    34, 8);
        b.paragraph(S("(4) Σε περίπτωση ανεπάρκειας χώρου η δήλωση συνεχίζεται στην πίσω όψη της και υπογράφεται "
                      "από τον δηλούντα ή τη δηλούσα."),
                    22, 8);
    }
    ReplicaLayout layout = b.take();
    // Set after take(), on the finished layout, for both pictures.
    layout.colour = false;
    if (paper) {
        // The personal data print in 10 pt, the street and its number in 8 pt, the lines in the
        // fixed-pitch face at 9 pt.
        for (ReplicaItem& i : layout.items)
            if (i.name == QLatin1String("edOdos") || i.name == QLatin1String("edNbr")) i.points = 8;
    }
    return layout;
}

}  // namespace

const QList<FormPage>& m1Pages() {
    // Built on the first call only; the static keeps the list in place until exit, which
    // TRegistryForm's stored pointer needs.
    static const QList<FormPage> pages = buildM1();
    return pages;
}
const QList<FormPage>& m2Pages() {
    static const QList<FormPage> pages = buildM2();
    return pages;
}
const QList<FormPage>& m3Pages() {
    static const QList<FormPage> pages = buildM3();
    return pages;
}
const QList<FormPage>& m4Pages() {
    static const QList<FormPage> pages = buildM4();
    return pages;
}
const QList<FormPage>& m6Pages() {
    static const QList<FormPage> pages = buildM6();
    return pages;
}
const QList<FormPage>& n1599Pages() {
    // The only page list with a separate paper layout; both pictures are built on the first call.
    static const QList<FormPage> pages = {FormPage{build1599(false), build1599(true), S("TfiEntypoN15991Prn"),
                                                   S("N1599 Σελ.1")}};
    return pages;
}

// Turns the stored year-end date into the shown text that date boxes take through setText.
QString endDateOfYear(const QString& stored) { return storedDateShown(stored); }

// Codes outside 1 to 4 give an empty string, which leaves the box empty. Example: 2 gives Έγγαμος.
QString maritalStatus(int familyType) {
    switch (familyType) {
    case 1: return S("Άγαμος");
    case 2: return S("Έγγαμος");
    case 3: return S("Σε διάσταση");
    case 4: return S("Σε χηρεία");
    default: return {};
    }
}

// ---- The windows --------------------------------------------------------------------------------

namespace {

// Postcode, place and municipality joined by " - ", with the municipality cut to its first 40
// characters.
QString residenceLine2(const EdraRec& c) {
    return c.KatTK.str() + S(" - ") + c.KatPlace.str() + S(" - ") + c.KatDhmos.str().left(40);
}

}  // namespace

// FormCreate runs here, once the subclass exists, so its FillFromCompany is the one called.
TfiM1::TfiM1(QWidget* parent) : TRegistryForm(QStringLiteral("fiM1"), S("Μ1"), &m1Pages(), parent) { FormCreate(); }

void TfiM1::FillFromCompany(const EdraRec& c) {
    setText(S("edDoyDescr"), c.SubmitDoy);
    setText(S("edAFM"), c.AFM);
    setText(S("edBigNameA"), c.LastNameA);
    setText(S("edName"), c.Name);
    setText(S("edBigNameB"), c.LastNameB);
    // The father's surname box takes the declarant's first surname.
    setText(S("edFBigName"), c.LastNameA);
    setText(S("edFName"), c.FatherName);
    setText(S("edMBigName"), c.M_Bigname);
    setText(S("edMName"), c.M_Name);
    // edBirthDate is a date box on M1, so the company's date goes through setShownDate.
    setText(S("edBirthDate"), c.BornDate);
    setText(S("edBornGreece"), c.BornPlace);
    setText(S("edATEidos"), c.ATType);
    setText(S("edATNum"), c.ATNbr);
    setText(S("edIpikootita"), c.Nationality);
    setText(S("edJob"), c.ActDescr);
    setText(S("edOikogKatastasi"), maritalStatus(c.FamilyType));
    setText(S("edSyzAFM"), c.W_AFM);
    // Street and number of the residence, separated by one space.
    setText(S("edAddress1"), c.KatOdos.str() + S(" ") + c.KatArithmos.str());
    setText(S("edAddress2"), residenceLine2(c));
    setText(S("edPhone"), c.Phone);
    setText(S("edFAX"), c.FAX);
}

namespace {

// The prefill M2 and M3 share: the business address and its copy as the mailing address, the
// end of the financial year and the book category.
void fillBusiness(TRegistryForm& f, const EdraRec& c, const std::function<void(const QString&, const QString&)>& set,
                  const std::function<void(const QString&)>& press) {
    set(S("edAddress1"), c.Odos.str() + S(" ") + c.Arithmos.str());
    set(S("edAddress2"), c.TK.str() + S(" - ") + c.Dhmos.str());
    set(S("edPhone"), c.Phone);
    set(S("edFAX"), c.FAX);
    set(S("edMailAddress1"), f.edit(S("edAddress1"))->text());
    set(S("edMailAddress2"), f.edit(S("edAddress2"))->text());
    set(S("edMailPhone"), f.edit(S("edPhone"))->text());
    set(S("edMailFAX"), f.edit(S("edFAX"))->text());
    set(S("edEndDate"), endDateOfYear(c.XrisiEndDate));
    // Book category codes "1" and "2" press squares Α and Β; any other code presses nothing.
    if (c.Code019 == S("1")) press(S("sbBook_1"));
    else if (c.Code019 == S("2")) press(S("sbBook_2"));
    set(S("edAFMPage2"), c.AFM);
    set(S("edAFMPage3"), c.AFM);
}

}  // namespace

TfiM2::TfiM2(QWidget* parent) : TRegistryForm(QStringLiteral("fiM2"), S("Μ2"), &m2Pages(), parent) { FormCreate(); }

void TfiM2::FillFromCompany(const EdraRec& c) {
    setText(S("edDoyDescr"), c.SubmitDoy);
    setText(S("edAFM"), c.AFM);
    setText(S("edBigNameA"), c.LastNameA);
    setText(S("edName"), c.Name);
    setText(S("edBigNameB"), c.LastNameB);
    setText(S("edFName"), c.FatherName);
    setText(S("edCompTitle"), c.Title);
    setText(S("edCompStartDate"), c.Enarxi);
    fillBusiness(
        *this, c, [this](const QString& n, const QString& v) { setText(n, v); }, [this](const QString& n) { press(n); });
}

TfiM3::TfiM3(QWidget* parent) : TRegistryForm(QStringLiteral("fiM3"), S("M3"), &m3Pages(), parent) { FormCreate(); }

void TfiM3::FillFromCompany(const EdraRec& c) {
    setText(S("edDoyDescr"), c.SubmitDoy);
    setText(S("edAFM"), c.AFM);
    setText(S("edBigName"), c.CompanyName);
    setText(S("edCompTitle"), c.Title);
    setText(S("edCompStartDate"), c.Enarxi);
    fillBusiness(
        *this, c, [this](const QString& n, const QString& v) { setText(n, v); }, [this](const QString& n) { press(n); });
}

TfiM4::TfiM4(QWidget* parent) : TRegistryForm(QStringLiteral("fiM4"), S("Μ4"), &m4Pages(), parent) { FormCreate(); }

void TfiM4::FillFromCompany(const EdraRec& c) {
    setText(S("edDoyDescr"), c.SubmitDoy);
    // A company without a company name is treated as a natural person and fills the natural-person
    // part; otherwise only the company part is filled.
    if (c.CompanyName.isEmpty()) {
        setText(S("edAFM"), c.AFM);
        setText(S("edBigNameA"), c.LastNameA);
        setText(S("edName"), c.Name);
        setText(S("edBigNameB"), c.LastNameB);
        setText(S("edFName"), c.FatherName);
        setText(S("edAddress1"), c.KatOdos.str() + S(" ") + c.KatArithmos.str());
        setText(S("edAddress2"), residenceLine2(c));
        setText(S("edPhone"), c.Phone);
        setText(S("edFAX"), c.FAX);
    } else {
        setText(S("edCompAFM"), c.AFM);
        setText(S("edCompBigName"), c.CompanyName);
        setText(S("edCompArKat"), c.Katast);
    }
}

TfiM6::TfiM6(QWidget* parent) : TRegistryForm(QStringLiteral("fiM6"), S("Μ6"), &m6Pages(), parent) { FormCreate(); }

void TfiM6::FillFromCompany(const EdraRec& c) {
    setText(S("edDoyDescr"), c.SubmitDoy);
    setText(S("edAFM"), c.AFM);
    // The name comes from companyPrintName, given the company name, the first surname and the
    // first name.
    setText(S("edBigName"), companyPrintName(c.CompanyName, c.LastNameA, c.Name));
}

TfiEntypoN1599::TfiEntypoN1599(QWidget* parent)
    : TRegistryForm(QStringLiteral("fiEntypoN1599"), S("Υπεύθυνη Δήλωση Ν. 1599"), &n1599Pages(), parent) {
    FormCreate();
}

void TfiEntypoN1599::FillFromCompany(const EdraRec& c) {
    setText(S("edName"), c.Name);
    setText(S("edBigName"), c.LastNameA);
    // The father's surname is taken as the declarant's own.
    setText(S("edFather"), c.FatherName.str() + S(" ") + c.LastNameA.str());
    setText(S("edMother"), c.M_Name.str() + S(" ") + c.M_Bigname.str());
    setText(S("edBirthDate"), c.BornDate);
    setText(S("edBirthPlace"), c.BornPlace);
    setText(S("edTaytNum"), c.ATNbr);
    setText(S("edPhone"), c.Phone);
    setText(S("edTopos"), c.KatPlace);
    // The street, number and postcode come from the company's residence fields.
    setText(S("edOdos"), c.KatOdos);
    setText(S("edNbr"), c.KatArithmos);
    setText(S("edZipCode"), c.KatTK);
    setText(S("edFAX"), c.FAX);
    setText(S("edemail"), c.email);
}

}  // namespace vlt::kepyo
