// The station's book work tables: one side of one book at a time, whichever company it was for.
#include "core/schema/SchemaParts.h"

namespace vlt::schema {

namespace {

constexpr Scope wk = Scope::Work;

// Widths the layout leaves open: a group as the text of its number ("20", "84"), a document
// number of 30 characters plus the "-n" suffix of a repeated key, a counterparty name or a
// document's reason, and two account descriptions joined.
constexpr int kOmada = 3;
constexpr int kParNbr = 40;
constexpr int kCustName = 100;
constexpr int kLektiko = 255;

void monthsAndDocuments(Schema& s) {
    table(s, wk, "MinesBiblioy", {num("AA"), num("CurEtos"), num("CurMinas")}, {"AA"});
    table(s, wk, "BookPars",
          {num("MinasAA"), num("ParAA"), num("AAArticle"), txt("ParDate", 10), txt("ParDateForShow", 10),
           txt("ParCatType", 7), txt("ParNbr", kParNbr), txt("ParNbrReal", kParNbr), txt("ParCustLastName", kCustName)},
          {"MinasAA", "ParDate", "ParCatType", "ParNbr"});
    table(s, wk, "StilesPwlisewnMast",
          {txt("ParDate", 10), txt("ParCatType", 7), txt("ParNbr", kParNbr), num("Omada")},
          {"ParDate", "ParCatType", "ParNbr", "Omada"});
    table(s, wk, "StilesPwlisewnDet",
          {txt("ParDate", 10), txt("ParCatType", 7), txt("ParNbr", kParNbr), num("Omada"), txt("SecLog", 2), dbl("Axia")},
          {"ParDate", "ParCatType", "ParNbr", "Omada", "SecLog"});
    table(s, wk, "StilesFPA",
          {txt("ParDate", 10), txt("ParCatType", 7), txt("ParNbr", kParNbr), dbl("FPADescr"), dbl("Axia")},
          {"ParDate", "ParCatType", "ParNbr", "FPADescr"});
}

void columnsUsed(Schema& s) {
    table(s, wk, "PwlMast", {txt("Omada", kOmada)}, {"Omada"});
    table(s, wk, "PwlDet", {txt("Omada", kOmada), txt("SecLog", 2), txt("Lektiko", kLektiko)}, {"Omada", "SecLog"});
    table(s, wk, "BookStilesFPA", {dbl("FPAValue")}, {"FPAValue"});
    // Grid positions: the income side (also the monthly book) and the journal's expense side.
    for (const char* suffix : {"", "Exo"}) {
        const QByteArray mast = QByteArray("PwlThesiMast") + suffix;
        const QByteArray det = QByteArray("PwlThesiDet") + suffix;
        const QByteArray fpa = QByteArray("FPAThesi") + suffix;
        table(s, wk, mast.constData(), {txt("Omada", kOmada)}, {"Omada"});
        table(s, wk, det.constData(), {txt("Omada", kOmada), txt("SecLog", 2), num("Thesi")}, {"Omada", "SecLog"});
        table(s, wk, fpa.constData(), {dbl("FPAValue"), num("Thesi")}, {"FPAValue"});
    }
    // Emptied, opened and closed with the others; nothing fills or reads them.
    table(s, wk, "SecLogTitleMast", {txt("Omada", kOmada), txt("Lektiko", kLektiko)});
    table(s, wk, "SecLogTitleDet", {txt("Omada", kOmada), txt("SecLog", 2), txt("Lektiko", kLektiko)});
}

void totals(Schema& s) {
    // Month totals and their cumulative twins, column for column in the same order: rows are
    // copied from one to the other by position.
    for (const char* prefix : {"TotalsPwlisewn", "TotalsEkMetafPol"}) {
        const QByteArray mast = QByteArray(prefix) + "Mast";
        const QByteArray det = QByteArray(prefix) + "Det";
        table(s, wk, mast.constData(), {num("MinasAA"), num("YpokCode"), num("Omada")}, {"MinasAA", "YpokCode", "Omada"});
        table(s, wk, det.constData(), {num("MinasAA"), num("YpokCode"), num("Omada"), txt("SecLog", 2), dbl("Axia")},
              {"MinasAA", "YpokCode", "Omada", "SecLog"});
    }
    for (const char* name : {"TotalsFPA", "TotalsEkMetafFPA"})
        table(s, wk, name, {num("MinasAA"), num("YpokCode"), dbl("FPADescr"), dbl("Axia")},
              {"MinasAA", "YpokCode", "FPADescr"});
}

}  // namespace

void declareWorkTables(Schema& s) {
    monthsAndDocuments(s);
    columnsUsed(s);
    totals(s);
}

}  // namespace vlt::schema
