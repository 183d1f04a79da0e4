// Tables whose columns the shared records fix: Edra (company), Parastat and Kiniseis (fiscal year),
// and beside Parastat the documents whose myDATA request awaits its answer (MyDataPending).
#include "core/schema/CoreTables.h"
#include "core/schema/SchemaParts.h"

namespace vlt::schema {

void declareRecordTables(Schema& s) {
    table(s, Scope::Company, "Edra",
          {txt("AFM", 15), txt("Kad1", 12), txt("Kad2", 12), txt("ActDescr", 100), txt("LastNameA", 60),
           txt("LastNameB", 60), txt("Name", 40), txt("FatherName", 40), txt("CompanyName", 100), txt("W_AFM", 15),
           txt("W_LastName", 60), txt("W_Name", 40), txt("W_FatherName", 40), txt("SubmitDoy", 40),
           txt("PreSubmitDoy", 40), txt("AEK", 40), txt("Code005", 10), txt("Code007", 10), txt("Code017", 10),
           txt("Code019", 1), num("KatFpaCode"), flag("HasMskk"), num("NoFPA"), txt("Dhmos", 60), txt("Odos", 60),
           txt("Arithmos", 15), txt("TK", 15), txt("Phone", 15), txt("FAX", 15), txt("email", 50), txt("Kinito", 15),
           txt("Sistasi", 10), txt("Enarxi", 10), txt("Diarkeia", 10), txt("Katast", 50), txt("ATType", 5),
           txt("ATNbr", 10), txt("BornDate", 10), txt("BornPlace", 50), txt("KatPlace", 50), txt("M_Bigname", 40),
           txt("M_Name", 20), num("FamilyType"), txt("Nationality", 30), txt("KatDhmos", 60), txt("KatOdos", 60),
           txt("KatArithmos", 15), txt("KatTK", 15), txt("Title", 50), txt("Code726", 1), txt("Code727", 1),
           txt("Code075", 1), txt("Code020", 1), txt("Code063", 1), txt("Code066", 1), txt("Code069", 1),
           txt("Code072", 1),
           // The tax-portal password keeps the 20 characters its edit takes. A database made
           // when it was 10 wide needs nothing: the layer cuts by the width declared here.
           txt("Code728", 20), txt("Code729", 20),
           // Kept with the row; only the data conversion copies them.
           txt("Department", 100), txt("WorkDate", 10), txt("PerKinDate", 10), txt("Code730", 10), txt("Code061", 10),
           txt("Code062", 10), txt("Code064", 10), txt("Code065", 10), txt("Code067", 10), txt("Code068", 10),
           txt("Code070", 10), txt("Code071", 10), txt("Code073", 10), txt("Code074", 10)},
          {"AFM"});
    table(s, Scope::Year, "Parastat",
          {counter("AA"), num("ParType"), num("XrisiCode"), num("CompYpokCode"), txt("ParDate", 10),
           txt("ParCatType", 7), txt("ParNbr", 10), txt("CustAFM", 12), txt("YpokDescr", 100), num("KathFPA"),
           num("CountryType"), dbl("KathariAxia"), dbl("AxiaFPA"), dbl("TotalAxia"), num("AAArticle"),
           txt("Senario", 100), flag("NoSyn"), txt("Aitia", 100), shortInt("PayType"), flag("IsParoxi"),
           txt("EForosDescr", 50), dbl("EForosPoso"), num("EForosToSyn"), txt("ParNbrPart2", 20),
           num("IsFromEmporiko"), txt("EForosDescr2", 50), dbl("EForosPoso2"), txt("TamiakiCode", 50),
           txt("TamiakiHelpCode", 50), txt("ParSeira", 5), num("SendParToMyData"), txt("InvoiceUid", 100),
           txt("InvoiceMark", 50), txt("CancellationMark", 50)},
          {"AA"},
          {idx("ParDateIdx", {"ParDate"}), idx("UniqueParIdx", {"CompYpokCode", "ParDate", "ParCatType", "ParNbr"}),
           idx("XrisiYpokCodeIdx", {"XrisiCode", "CompYpokCode"}),
           // A document's own amounts that are damaged: every computation that reads documents
           // finds them here once rather than testing them in every row it reads.
           unsoundNumbersIdx("UnsoundAmountsIdx", {"KathariAxia", "AxiaFPA", "TotalAxia", "EForosPoso", "EForosPoso2"}),
           // A document whose date no date field reads as it stands (core/DateReading): not a day
           // "yyyy/mm/dd" that exists, of the years 1900 to 2099 (an older version's «2024-04-19»,
           // a text, nothing). Few or none: the document list finds them here whatever its period.
           partialIdx("UnreadableDateIdx", {"ParDate"},
                      "coalesce(NOT (ParDate GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]' AND ParDate >= '1900/01/01' "
                      "AND ParDate <= '2099/12/31' AND date(replace(ParDate, '/', '-'), '+0 days') IS replace(ParDate, '/', '-')), 1)")});
    // The myDATA requests that left without their answer being stored: a document is written here
    // (in a transaction of its own) before its SendInvoices (Action 1) or CancelInvoice (Action 2,
    // with the MARK it cancels) is posted, and taken out when the answer is stored. A send keeps
    // what names the invoice on the platform as it was sent (issuer's tax number and branch, issue
    // date "yyyy-mm-dd", series, number, invoice type, and the uid when one was computed): the
    // platform is asked by these, whatever the document holds later. Rows written before these
    // columns existed hold them empty.
    table(s, Scope::Year, "MyDataPending",
          {num("ParAA"), shortInt("Action"), txt("InvoiceMark", 50), txt("SentAt", 19), txt("IssuerVatNumber", 15),
           num("IssuerBranch"), txt("IssueDate", 10), txt("Series", 50), txt("InvoiceAA", 50), txt("InvoiceType", 10),
           txt("InvoiceUid", 100)},
          {"ParAA"});
    table(s, Scope::Year, "Kiniseis",
          {num("ParAA"), num("KinisiNbr"), txt("LogCode", 20), txt("LogDescr", 100), dbl("FPAValue"), dbl("MSKK"),
           dbl("KathariAxia"), dbl("AxiaFPA"), dbl("TotalAxia"), shortInt("LogType"), txt("LogPrimeLog", 2),
           txt("LogSecLog", 2), shortInt("LogFPAType"), shortInt("LogFPAKat"), shortInt("EkpFPA"),
           shortInt("TaxisType"), flag("TaxisFPAPer"), txt("TaxisFPAPerCode", 3), flag("TaxisFPAEka"),
           txt("TaxisFPAEkaCode", 3), flag("TaxisE3"), txt("TaxisE3Code", 3), txt("TaxisE3Prosimo", 1),
           num("TaxisEnimSyn"), num("CalcEForo"), num("GoToMYF"), txt("EidosKinisis", 50), txt("MSKKCode", 20),
           num("ExeresiFPA")},
          {"ParAA", "KinisiNbr"},
          // The lines the customer/supplier lists treat apart (left out of them, or on "10.14"
          // accounts) are few: found through an index of those alone rather than by reading every
          // line. A line saved that is neither costs the index nothing.
          {partialIdx("ListLinesIdx", {"ParAA"}, "GoToMYF = 2 OR (LogCode >= '10.14' AND LogCode < '10.15')"),
           // A line's amounts, rate and coefficient that are damaged, or its number or document
           // key, found once by every reader of lines (as the documents' above).
           unsoundNumbersIdx("UnsoundAmountsIdx", {"KathariAxia", "AxiaFPA", "TotalAxia", "FPAValue", "MSKK"}, {"ParAA", "KinisiNbr"})});
}

}  // namespace vlt::schema

namespace vlt::schema {

QList<const TableDef*> tablesEveryVersionHad(Scope scope) {
    QStringList names;
    if (scope == Scope::Company) names = {QStringLiteral("Edra"), QStringLiteral("Xrisi")};
    else if (scope == Scope::Year) names = {QStringLiteral("Parastat"), QStringLiteral("Kiniseis")};
    QList<const TableDef*> tables;
    for (const QString& n : names)
        if (const TableDef* t = Schema::instance().find(scope, n)) tables << t;
    return tables;
}

}  // namespace vlt::schema
