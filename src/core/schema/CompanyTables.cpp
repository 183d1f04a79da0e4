// Tables of one company ("Data/<AFM>/").
#include "core/schema/SchemaParts.h"

namespace vlt::schema {

namespace {

constexpr Scope co = Scope::Company;

void fiscalYears(Schema& s) {
    table(s, co, "Xrisi",
          {counter("AA"), txt("Descr", 50), txt("StartDate", 10), txt("EndDate", 10), txt("StartDateForShow", 10),
           txt("EndDateForShow", 10), dbl("Prorata")},
          {"AA"});
    // VAT periods of a fiscal year, numbered 1, 2, ... without gaps.
    table(s, co, "XrisiPrd",
          {num("XrisiCode"), num("Period"), txt("StartDate", 10), txt("EndDate", 10), txt("StartDateForShow", 10),
           txt("EndDateForShow", 10)},
          {"XrisiCode", "Period"});
    // One row per calendar month that the fiscal year touches.
    table(s, co, "XrisiMon",
          {num("XrisiCode"), num("Etos"), num("Minas"), txt("StartDate", 10), txt("EndDate", 10),
           txt("StartDateForShow", 10), txt("EndDateForShow", 10), flag("IsPrinted"), txt("IsPrintedForShow", 3)},
          {"XrisiCode", "Etos", "Minas"});
    // Branches per fiscal year; code 0 (the head office) has no row.
    table(s, co, "Ypokat",
          {num("XrisiCode"), num("AA"), num("ArYpokat"), txt("Descr", 100), txt("Dhmos", 60), txt("Odos", 60),
           txt("Arithmos", 15), txt("TK", 15), num("KatFpaCode"), num("BookType")},
          {"XrisiCode", "AA"}, {idx("YpokDescrIdx", {"Descr"})});
    table(s, co, "Oristiks",
          {num("XrisiCode"), num("YpokCode"), txt("OristikDate", 10), txt("OristikKinDate", 10)},
          {"XrisiCode", "YpokCode"});
    table(s, co, "Params",
          {num("XrisiCode"), num("YpokCode"), num("PaperSize"), num("PrintLogType"), num("PrintFPAType"),
           num("PrinterType")},
          {"XrisiCode", "YpokCode"});
}

void companyLists(Schema& s) {
    // Activities: no key, rows stay in the order they were added.
    table(s, co, "Mskk", {txt("Descr", 100), txt("F2", 20), txt("F3", 150), dbl("F4"), dbl("F5")});
    table(s, co, "Tamiakes", {txt("Code", 100), txt("Descr", 100)}, {"Code"});
    // Scenarios of the company: one special tax only, and per account up to ten activities.
    table(s, co, "Senaria",
          {txt("ParCatCode", 7), txt("Descr", 40), flag("NoSyn"), txt("EForosDescr", 50), num("EForosToSyn"),
           flag("WithMSKK")},
          {"ParCatCode", "Descr"}, {idx("DescrIdx", {"Descr"})});
    table(s, co, "SenLogs", scenarioAccountColumns() + numberedText("MSKKCode", 10, 20),
          {"ParCatCode", "Descr", "LogType", "LogPrimeLog", "LogSecLog", "LogFPAType", "LogFPAKat"});
    table(s, co, "Eidh",
          {txt("Code", 50), txt("Descr", 100), txt("MonMetr", 50), dbl("TimiMonadas"), txt("IntrastatCode", 50),
           num("EidosType")},
          {"Code"});
    table(s, co, "Apothiki",
          {num("XrisiCode"), txt("Descr", 100), txt("City", 100), txt("Dimos", 100), txt("Odos", 100),
           txt("Arithmos", 10), txt("TK", 6), dbl("TotalApografi")},
          {"XrisiCode", "Descr"});
    table(s, co, "Apografi",
          {num("XrisiCode"), txt("ApothikiDescr", 100), txt("EidosCode", 100), dbl("EidosPosotita"),
           dbl("EidosTotal")},
          {"XrisiCode", "ApothikiDescr", "EidosCode"}, {idx("EidosCodeIdx", {"EidosCode"})});
}

void movements(Schema& s) {
    // Counterparty and cash movements of every fiscal year of the company.
    table(s, co, "Synalag",
          {counter("KinAA"),
           txt("CompAFM", 12),
           txt("SynAFM", 30),
           num("CompYpokCode"),
           txt("SynYpokDescr", 100),
           txt("KinDate", 10),
           txt("KinDateForShow", 10),
           shortInt("KinisiType"),
           txt("KinisiTypeStr", 100),
           dbl("Poso"),
           shortInt("PayType"),
           txt("EpitagiBank", 50),
           txt("EpitagiNbr", 20),
           txt("EpitagiEkdDateForShow", 10),
           txt("EpitagiEkdDate", 10),
           txt("EpitagiLixiDate", 10),
           txt("EpitagiLixiDateForShow", 10),
           num("ParAA"),
           txt("ParInfo", 20),
           dbl("Ypoloipo")},
          {"KinAA"},
          {idx("AFMIdx", {"SynAFM"}), idx("KinDateIdx", {"KinDate"}), idx("ParAAIdx", {"ParAA"})});
    // Fixed assets and their depreciation per fiscal year (0: before the asset was registered).
    table(s, co, "Pag",
          {counter("AA"), num("YpokCode"), txt("Code", 20), txt("Descr", 100), dbl("Synt"), dbl("AxiaAgoras"),
           dbl("RestAxia"), txt("BuyDate", 10), txt("BuyDateForShow", 10), num("ParAA"), txt("SoldDate", 10),
           txt("SoldDateForShow", 10), dbl("AxiaSold")},
          {"AA"}, {idx("BuyDateIdx", {"BuyDate"}), idx("ParAAIdx", {"ParAA"})});
    table(s, co, "PagAposv", {num("PagioAA"), num("XrisiCode"), dbl("AposvAxia")}, {"PagioAA", "XrisiCode"});
}

void returnsAndStatements(Schema& s) {
    // Stored VAT returns: identifying columns and the rest of the return as one byte image.
    table(s, co, "F1",
          {num("XrisiCode"), counter("AA"), txt("Afm", 15), txt("LastName", 100), txt("Descr", 30),
           txt("KataxDate", 10), blob("Details")},
          {"XrisiCode", "AA"});
    for (const char* name : {"F2", "F3"})
        table(s, co, name,
              {num("XrisiCode"), num("Period"), counter("AA"), txt("AFM", 15), txt("LastName", 100), txt("Descr", 30),
               txt("KataxDate", 10), blob("Details")},
              {"XrisiCode", "Period", "AA"});
    // One E3 declaration per fiscal year.
    table(s, co, "E3",
          {num("XrisiCode"), txt("AFM", 12), txt("BigName", 40), txt("Name", 40), txt("Phone", 10),
           txt("Company", 40), txt("ForPrint", 15), blob("Details")},
          {"XrisiCode"});
    // Lines of the last text printout of a book, in file order.
    table(s, co, "TPrnBook", {txt("Col1", 255)});
    // Budget: categories, items and the document types linked to an item.
    table(s, co, "ProipMast", {num("XrisiCode"), counter("KatCode"), txt("KatDescr", 100), num("KatType")},
          {"XrisiCode", "KatCode"});
    table(s, co, "ProipDet",
          {num("XrisiCode"), num("KatCode"), counter("ItemCode"), txt("ItemDescr", 250), dbl("ItemPoso"),
           dbl("ItemPosoDone"), dbl("ItemPosoRest")},
          {"XrisiCode", "KatCode", "ItemCode"});
    table(s, co, "ProipDetParast",
          {num("XrisiCode"), num("KatCode"), num("ItemCode"), txt("ParastCode", 7), txt("ParastDescr", 40)},
          {"XrisiCode", "KatCode", "ItemCode", "ParastCode"});
}

void listFiles(Schema& s) {
    // Read-back of the customer/supplier list files: one row per customer or supplier record.
    for (const char* name : {"DiskCust", "DiskProm"})
        table(s, co, name,
              {num("AA"), txt("AFM", 12), txt("Name", 60), txt("Job", 50), txt("MhYpoxr", 1), txt("City", 20),
               txt("Odos", 20), txt("Arithmos", 3), txt("ZipCode", 5), num("ArFSt"), dbl("Axia")},
              {"AA"});
    // Read-back of the heating-oil file.
    table(s, co, "DiskFUEL",
          {num("AA"), txt("AFM", 12), num("TimOrApod"), txt("Name", 60), txt("Job", 50), num("EidosAkin"),
           txt("City", 20), txt("Odos", 20), txt("Arithmos", 3), txt("ZipCode", 5), dbl("FUEL_lt"), dbl("Diesel_lt"),
           num("ArFSt"), dbl("Axia")},
          {"AA"});
}

void importLayouts(Schema& s) {
    // Layout of a commercial program's document file: per field its start column and length.
    QList<Column> layout = {txt("ProtypoDescr", 100), num("LinesPerRec"), num("ThesiAxia")};
    for (const char* f : {"Date", "ParCode", "ParNbr", "ParDescr", "Syn", "Exoda", "MhYpok", "Kathari19", "Kathari9",
                          "Kathari45", "Kathari13", "Kathari6", "Kathari3"}) {
        layout << Schema::integer(QStringLiteral("Thesi") + nm(f)) << Schema::integer(QStringLiteral("Length") + nm(f));
    }
    table(s, co, "ProtFile", layout, {"ProtypoDescr"});
    // Mapping of a commercial program's document codes to document types and accounts.
    table(s, co, "PSysx", {counter("ProtypoID"), txt("ProtypoDescr", 100)}, {"ProtypoID"},
          {idx("ProtypoDescrIdx", {"ProtypoDescr"})});
    table(s, co, "SysxMast", {num("ProtypoID"), txt("QxParCode", 7)}, {"ProtypoID", "QxParCode"});
    table(s, co, "SysxDet",
          {num("ProtypoID"), txt("QxParCode", 7), txt("EmpParCode", 7), txt("PrimeLog", 2), txt("SecLog", 2)},
          {"ProtypoID", "QxParCode", "EmpParCode"});
    // Layout of an items list.
    table(s, co, "EidProtF",
          {txt("ProtypoDescr", 100), num("LinesPerRec"), num("ThesiCode"), num("LengthCode"), num("ThesiDescr"),
           num("LengthDescr")},
          {"ProtypoDescr"});
}

}  // namespace

void declareCompanyTables(Schema& s) {
    fiscalYears(s);
    companyLists(s);
    movements(s);
    returnsAndStatements(s);
    listFiles(s);
    importLayouts(s);
}

}  // namespace vlt::schema
