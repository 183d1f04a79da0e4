// Tables shared by all companies ("Tables/").
#include "core/schema/SchemaParts.h"

namespace vlt::schema {

namespace {

void users(Schema& s) {
    const Scope sh = Scope::Shared;
    // Pass holds a salted Argon2id hash (about 100 characters), never the password.
    table(s, sh, "Users", {txt("UserName", 50), txt("Pass", 255), txt("Rights", 1)}, {"UserName"});
    // One row per company; the AFM names its folder "Data/<AFM>".
    table(s, sh, "Comps", {txt("Afm", 12), txt("CompName", 100), txt("UserName", 50)}, {"Afm"},
          {greekIdx("NameIdx", {"CompName"})});
    // Hours and documents per user and company.
    table(s, sh, "UserTime",
          {txt("UserName", 50), txt("CompAFMWork", 12), txt("CompanyName", 50), dbl("TimeOn"), num("KiniseisNbr")},
          {"UserName", "CompAFMWork"});
}

void counterparties(Schema& s) {
    const Scope sh = Scope::Shared;
    table(s, sh, "Syn",
          {txt("Afm", 12),         num("KatFpaCode"),     txt("LastName", 60),    txt("Name", 40),
           txt("FatherName", 40),  txt("AT", 8),          txt("Profession", 60),  num("CountryType"),
           txt("Country", 20),     txt("CountryCode", 20), txt("Dhmos", 20),      txt("Odos", 30),
           txt("Arithmos", 10),    txt("TK", 6),          txt("Tel1", 20),        txt("Tel2", 20),
           txt("Fax", 20),         txt("Comments", 240),  flag("MYF"),            txt("MYFCategory", 100),
           txt("DOY", 60),         txt("DOYCode", 60),    num("FUELEidos"),       num("IsActive")},
          {"Afm"}, {greekIdx("LastNameIdx", {"LastName"})});
    // A branch is named within its counterparty: documents store the name, not a number.
    table(s, sh, "SynYpok",
          {txt("Afm", 12), txt("Descr", 100), txt("Country", 20), txt("Dhmos", 20), txt("Odos", 30),
           txt("Arithmos", 10), txt("TK", 6), num("KatFpaCode"), num("IsActive"), num("ArYpokat")},
          {"Afm", "Descr"});
    table(s, sh, "DOYS", {txt("Code", 10), txt("Name", 60)}, {"Name"}, {idx("CodeIdx", {"Code"})});
    table(s, sh, "CtryCode", {txt("Code", 5), txt("Descr", 20)}, {"Code"}, {idx("DescrIdx", {"Descr"})});
    table(s, sh, "KepyoKat", {txt("Code", 100), txt("Descr", 100)}, {"Code"});
    table(s, sh, "Banks", {txt("Descr", 50)}, {"Descr"});
}

void chartOfAccounts(Schema& s) {
    const Scope sh = Scope::Shared;
    table(s, sh, "PrimeLog", {txt("Code", 2), txt("Descr", 100), num("LogType")}, {"Code"});
    table(s, sh, "SecLog",
          {txt("PrimeLogCode", 2), txt("Code", 2), txt("Descr", 100), num("IsActive"), num("IsQxLog")},
          {"PrimeLogCode", "Code"});
    // An account is its side, group, category, VAT regime and VAT class; code and description
    // are derived from the groups and the VAT rates, never stored.
    table(s, sh, "Log",
          {num("Type"),
           txt("PrimeLog", 2),
           txt("SecLog", 2),
           num("FPAType"),
           num("FPAKat"),
           num("IsActive"),
           num("TaxisType"),
           flag("TaxisFPAPer"),
           txt("TaxisFPAPerCode", 3),
           txt("TaxisFPAPerCode2", 3),
           txt("TaxisFPAPerCodeProsimo", 1),
           txt("TaxisFPAPerCode2Prosimo", 1),
           flag("TaxisFPAEka"),
           txt("TaxisFPAEkaCode", 3),
           txt("TaxisFPAEkaCode2", 3),
           txt("TaxisFPAEkaCodeProsimo", 1),
           txt("TaxisFPAEkaCode2Prosimo", 1),
           flag("TaxisE3"),
           txt("TaxisE3Code", 3),
           txt("TaxisE3Prosimo", 1),
           txt("TaxisE3Code2", 3),
           txt("TaxisE3Code2Prosimo", 1),
           num("TaxisEnimSyn"),
           num("MyDataEidosPar"),
           num("MyDataKorapiXarType"),
           num("MyDataKatXar"),
           num("MyDataTypeXar")},
          {"Type", "PrimeLog", "SecLog", "FPAType", "FPAKat"});
    // Rates by period: FPADate is the last day on which the row's rate applies.
    table(s, sh, "FpaValues", {txt("FPADate", 10), num("FPAType"), num("FPAKat"), dbl("Value")},
          {"FPADate", "FPAType", "FPAKat"});
    // The document's VAT regime from the regimes of the issuing side and of the other side.
    table(s, sh, "FPASynd", {num("IssuerKathFPA"), num("OtherKathFPA"), num("ResultKathFPA")},
          {"IssuerKathFPA", "OtherKathFPA"});
}

void documentTypesAndScenarios(Schema& s) {
    const Scope sh = Scope::Shared;
    table(s, sh, "ParCat",
          {txt("Code", 7), txt("Descr", 40), num("ParType"), txt("Prosimo", 1), num("MYF"), num("MYFNew"),
           flag("IsParoxi"), num("ParEidosMyData")},
          {"Code"});
    table(s, sh, "ParTeam", {txt("ParCatCode", 7), txt("PrimeLog", 2), txt("SecLog", 2)},
          {"ParCatCode", "PrimeLog", "SecLog"});
    table(s, sh, "Senaria",
          {txt("ParCatCode", 7), txt("Descr", 40), flag("NoSyn"), txt("EForosDescr", 50), txt("EForosDescr2", 50),
           num("EForosToSyn"), flag("WithMSKK")},
          {"ParCatCode", "Descr"}, {idx("DescrIdx", {"Descr"})});
    table(s, sh, "SenLogs", scenarioAccountColumns(),
          {"ParCatCode", "Descr", "LogType", "LogPrimeLog", "LogSecLog", "LogFPAType", "LogFPAKat"});
    table(s, sh, "EForoi",
          {txt("ForosDescr", 50), dbl("ForosPososto"), num("ForosCalcType"), num("IsActive"),
           num("EidosForoyMyData"), num("KatForoyMyData")},
          {"ForosDescr"});
}

void otherLists(Schema& s) {
    const Scope sh = Scope::Shared;
    table(s, sh, "AllKAD", {txt("Code", 12), txt("Descr", 255)}, {"Code"});
    table(s, sh, "MonMetr", {txt("Descr", 50)}, {"Descr"});
    table(s, sh, "SyntsEFK", {txt("SyntDate", 10), txt("SyntDateForShow", 10), num("Sintelestis")}, {"SyntDate"});
    table(s, sh, "Anamorfosi", {txt("Code", 6), txt("Descr", 100), dbl("Synt")}, {"Code"});
    // The current list of activity codes (component tblJobs) and the older one (tblOldJobs).
    table(s, sh, "Jobs06", {counter("F1"), txt("F2", 6), txt("F3", 220), dbl("F4"), dbl("F5")}, {"F1"},
          {idx("F2Idx", {"F2"})});
    table(s, sh, "Jobs", {dbl("F1"), txt("F2", 6), txt("F3", 150), dbl("F4"), dbl("F5")}, {},
          {idx("F2Idx", {"F2"})});
    // The 2009 activity classification in four levels, each level a detail of the one above by
    // its leading level codes; only the link columns are known.
    table(s, sh, "KAD09L1", {txt("L1", 10)});
    table(s, sh, "KAD09L2", {txt("L1", 10), txt("L2", 10)});
    table(s, sh, "KAD09L3", {txt("L1", 10), txt("L2", 10), txt("L3", 10)});
    table(s, sh, "KAD09L4", {txt("L1", 10), txt("L2", 10), txt("L3", 10)});
}

}  // namespace

QList<Column> scenarioAccountColumns() {
    return {txt("ParCatCode", 7),     txt("Descr", 40),          num("LogType"),         txt("LogPrimeLog", 2),
            txt("LogSecLog", 2),      num("LogFPAType"),         num("LogFPAKat"),       num("TaxisType"),
            flag("TaxisFPAPer"),      flag("TaxisFPAEka"),       flag("TaxisE3"),        txt("TaxisFPAPerCode", 3),
            txt("TaxisFPAEkaCode", 3), txt("TaxisE3Code", 3),    txt("TaxisE3Prosimo", 1), num("TaxisEnimSyn"),
            num("CalcEForo")};
}

void declareSharedTables(Schema& s) {
    users(s);
    counterparties(s);
    chartOfAccounts(s);
    documentTypesAndScenarios(s);
    otherLists(s);
}

}  // namespace vlt::schema
