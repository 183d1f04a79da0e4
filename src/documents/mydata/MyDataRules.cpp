/*
 * Decides the myDATA side of a document from the accounts its lines post to. typeCodeOfLine fills
 * a Decision with one line's inputs and picks a type code by the account group (primeLog) and
 * subgroup (secLog). ResolveMyDataInvoiceType turns that code into a table row, and
 * MyDataTypeOverLines reduces the rows of all of a document's lines to one. ClassifyMyDataLine
 * uses the type chosen for the document, with the country, to set a line's income or expense
 * category and E3 code through Classifier. ApplyMyDataAccountCodes and MyDataLineVatTreatment set
 * a line's codes from an account's choices and its VAT category and exemption.
 */
#include "documents/mydata/MyDataRules.h"

#include <QHash>
#include <initializer_list>

namespace vlt::documents {

namespace {

using namespace Qt::StringLiterals;

// Exact, case-sensitive equality against each literal in turn; an empty list gives false.
bool oneOf(const QString& s, std::initializer_list<const char16_t*> values) {
    for (const char16_t* v : values)
        if (s == QStringView(v)) return true;
    return false;
}

// The inputs of one line's type decision, with the rules' words for them.
struct Decision {
    // In groups 70..76 every side but 2 counts as income; in the other groups only side 1 does
    // (set by typeCodeOfLine).
    bool income = false;  // side as the group reads it
    bool credit = false;
    bool cp = false;  // the document names a counterparty
    int kind = 0;     // the document type's myDATA kind
    bool withVat = false;
    bool paroxi = false;
    // typeCodeOfLine overwrites every field, so these defaults only matter for a Decision built
    // elsewhere.
    bool obliged = true;
    int ctry = 0;
    QString sec;

    // Country rules: the code for country 0, 1 and 2; any other country 99.4.
    QString byCountry(const char16_t* greece, const char16_t* eu, const char16_t* third) const {
        // Any country other than 0, 1 and 2 falls to 99.4, even in rules whose three codes are
        // equal.
        switch (ctry) {
        case 0: return QString::fromUtf16(greece);
        case 1: return QString::fromUtf16(eu);
        case 2: return QString::fromUtf16(third);
        default: return u"99.4"_s;
        }
    }
    QString ruleG() const { return byCountry(u"1.1", u"1.2", u"1.3"); }
    QString ruleS() const { return byCountry(u"2.1", u"2.2", u"2.3"); }
    // The same code for countries 0..2, so only an unknown country changes it (to 99.4).
    QString ruleK() const { return byCountry(u"5.2", u"5.2", u"5.2"); }
    QString ruleP() const { return byCountry(u"99.1", u"14.1", u"14.2"); }
    // Without paroxi this is ruleP; Greece gives 99.1 either way.
    QString rulePS() const {
        return paroxi ? byCountry(u"99.1", u"14.3", u"14.4") : byCountry(u"99.1", u"14.1", u"14.2");
    }
    QString ruleC() const { return byCountry(u"99.1", u"14.31", u"14.31"); }
    // A contract expense (kind 5) on a normal document.
    QString contract() const { return obliged ? u"99.1"_s : u"15.1"_s; }
    // Without a counterparty only credit and VAT decide: credit 13.31, else 13.1 when fpaKat is
    // not 0 and 13.30 when it is. With one, kind 2 comes first, then a Greek counterparty by
    // obligation and VAT, and a foreign one by rulePS.
    QString ruleR() const {
        if (!cp) return credit ? u"13.31"_s : (withVat ? u"13.1"_s : u"13.30"_s);
        if (kind == 2) {
            if (credit) return u"13.31"_s;
            if (!withVat) return u"99.5"_s;
            return paroxi ? u"13.2"_s : u"13.1"_s;
        }
        if (ctry == 0) return obliged ? u"99.1"_s : (withVat ? u"99.8"_s : u"14.30"_s);
        return rulePS();
    }

    // The checks run in order: income first, then a missing counterparty (decided by the subgroup
    // alone), then credit before the document kind.
    QString group10() const {
        if (income) return u"99.2"_s;
        if (!cp) return sec == u"01" ? u"13.1"_s : u"99.3"_s;
        if (oneOf(sec, {u"00", u"14", u"16"})) {
            if (credit) return ruleC();
            if (kind == 5) return contract();
            if (kind == 1) return ruleP();
            return u"99.4"_s;
        }
        if (sec == u"01") {
            if (credit) return u"13.31"_s;
            if (kind == 5) return contract();
            if (kind == 2) return u"13.1"_s;
            return u"99.4"_s;
        }
        return u"99.4"_s;
    }
    // Groups 20, 22 and 24: `wide` (group 20) also takes the categories 10, 14 and 11.
    QString purchases(bool wide) const {
        if (income) return u"99.2"_s;
        if (sec == u"00" || (wide && oneOf(sec, {u"10", u"14"}))) {
            if (!cp) return u"99.3"_s;
            if (credit) return ruleC();
            if (kind == 5) return contract();
            return ruleP();
        }
        if (sec == u"01" || (wide && sec == u"11")) {
            if (!cp) return u"13.1"_s;
            if (credit) return u"13.31"_s;
            if (kind == 5) return contract();
            return u"13.1"_s;
        }
        // Subgroup 05 ignores credit and the kind: a counterparty alone gives 99.5.
        if (sec == u"05") {
            if (cp) return u"99.5"_s;
            return withVat ? u"99.8"_s : u"17.5"_s;
        }
        if (sec == u"06") return u"99.1"_s;
        return u"99.4"_s;
    }
    QString group60() const {
        if (income) return u"99.2"_s;
        if (cp) return u"99.5"_s;
        return withVat ? u"99.8"_s : u"17.1"_s;
    }
    QString group61() const {
        if (income) return u"99.2"_s;
        if (!cp) return u"99.3"_s;
        return sec == u"01" ? u"3.1"_s : u"99.1"_s;
    }
    QString group62() const {
        if (income) return u"99.2"_s;
        if (oneOf(sec, {u"00", u"01", u"02"})) {
            if (!cp) return u"99.3"_s;
            return obliged ? u"99.1"_s : u"14.30"_s;
        }
        if (oneOf(sec, {u"03", u"05"})) return u"99.1"_s;
        if (sec == u"04") {
            if (!cp) return u"99.3"_s;
            return withVat ? u"99.8"_s : u"16.1"_s;
        }
        // Subgroup 07 asks nothing but whether a counterparty is named.
        if (sec == u"07") return cp ? u"99.1"_s : u"13.30"_s;
        if (sec == u"98") return ruleR();
        return u"99.4"_s;
    }
    QString group64() const {
        if (income) return u"99.2"_s;
        // Subgroups 90, then 05/06, are checked before the kind; every other subgroup reaches the
        // contract rule or ruleR.
        if (sec == u"90") {
            if (!cp) return u"99.3"_s;
            return credit ? u"14.31"_s : u"14.5"_s;
        }
        if (sec == u"05" || sec == u"06") {
            if (cp) return kind == 2 ? u"99.5"_s : u"99.1"_s;
            if (credit) return u"13.31"_s;
            return sec == u"05" ? u"13.4"_s : u"13.3"_s;
        }
        // With a counterparty and kind 5, subgroup 98 follows the contract rule and every other
        // subgroup rulePS; all the rest go to ruleR.
        if (cp && kind == 5) return sec == u"98" ? contract() : rulePS();
        return ruleR();
    }
    QString group65() const {
        if (income) return u"99.2"_s;
        if (cp) return u"99.5"_s;
        return credit ? u"99.4"_s : u"17.5"_s;
    }
    QString group66() const {
        if (income) return u"99.2"_s;
        if (cp) return u"99.5"_s;
        if (credit) return u"99.2"_s;
        return withVat ? u"99.8"_s : u"17.2"_s;
    }
    // Groups 70..72 (income read as "not an expense").
    QString sales() const {
        // A document read as an expense in a sales group gives 99.2 before any subgroup is looked
        // at.
        if (!income) return u"99.2"_s;
        if (sec == u"00" || sec == u"10") {
            if (!cp) return u"99.3"_s;
            if (credit) return ruleK();
            // Kind 4 gives 7.1 whatever the country; only other kinds go by the country.
            return kind == 4 ? u"7.1"_s : ruleG();
        }
        if (sec == u"01" || sec == u"11") return credit ? u"11.4"_s : u"11.1"_s;
        return u"99.4"_s;
    }
    QString group73() const {
        if (!income) return u"99.2"_s;
        if (sec == u"00") {
            if (!cp) return u"99.3"_s;
            if (credit) return ruleK();
            return kind == 4 ? u"7.1"_s : ruleS();
        }
        if (sec == u"01") return credit ? u"11.4"_s : u"11.2"_s;
        return u"99.4"_s;
    }
    QString group75() const {
        if (!income) return u"99.2"_s;
        if (sec == u"02") {
            // Subgroup 02 with a counterparty goes by country; without one it takes the retail
            // codes, credit or not.
            if (cp) return credit ? ruleK() : ruleS();
            return credit ? u"11.4"_s : u"11.2"_s;
        }
        if (sec == u"05") {
            if (!cp) return u"99.3"_s;
            if (credit) return u"99.4"_s;
            return withVat ? u"99.8"_s : u"8.1"_s;
        }
        if (sec == u"10" || sec == u"20") {
            if (cp) {
                if (credit) return ruleK();
                return kind == 4 ? u"7.1"_s : ruleG();
            }
            if (credit) return u"99.4"_s;
            return kind == 4 ? u"7.1"_s : u"11.1"_s;
        }
        return u"99.4"_s;
    }
    QString group76() const {
        if (!income) return u"99.2"_s;
        if (!cp) return u"99.3"_s;
        // Credit is checked before paroxi, so a credit always takes ruleK.
        if (credit) return ruleK();
        return paroxi ? ruleS() : ruleG();
    }
};

// The group is matched as text ("7" does not match "70"); its whole-number value serves only the
// income rule below. Groups 63 and 74 ignore the side, and an unlisted group gives 99.4.
QString typeCodeOfLine(int parType, int sign, bool hasCounterparty, int fpaKat, const QString& secLog,
                       const QString& primeLog, int parEidosMyData, bool isParoxi, bool counterpartyObliged,
                       int countryType) {
    Decision d;
    const int group = primeLog.toInt();
    // In the sales groups 70..76 only a document of side 2 is an expense.
    d.income = group >= 70 && group <= 76 ? parType != 2 : parType == 1;
    // Only sign -1 is a credit; 0 and +1 are treated alike.
    d.credit = sign == -1;
    d.cp = hasCounterparty;
    d.kind = parEidosMyData;
    d.withVat = fpaKat != 0;
    d.paroxi = isParoxi;
    d.obliged = counterpartyObliged;
    d.ctry = countryType;
    d.sec = secLog;
    if (primeLog == u"10") return d.group10();
    if (primeLog == u"20") return d.purchases(true);
    if (primeLog == u"22" || primeLog == u"24") return d.purchases(false);
    if (primeLog == u"60") return d.group60();
    if (primeLog == u"61") return d.group61();
    if (primeLog == u"62") return d.group62();
    if (primeLog == u"63") return u"13.30"_s;
    if (primeLog == u"64") return d.group64();
    if (primeLog == u"65") return d.group65();
    if (primeLog == u"66") return d.group66();
    if (primeLog == u"70" || primeLog == u"71" || primeLog == u"72") return d.sales();
    if (primeLog == u"73") return d.group73();
    if (primeLog == u"74") return d.withVat ? u"99.8"_s : u"17.3"_s;
    if (primeLog == u"75") return d.group75();
    if (primeLog == u"76") return d.group76();
    return u"99.4"_s;
}

// ---- Classification ---------------------------------------------------------------------------

struct Classifier {
    // The code of the type already chosen for the document (from the type number given to
    // ClassifyMyDataLine).
    QString type;  // the document type's code
    int ctry = 0;
    IncomeExpensesClassificationType out;

    // Overwrites both the category and the type.
    void set(const char16_t* category, const QString& e3) {
        out.classificationCategory = QString::fromUtf16(category);
        out.classificationType = e3;
    }
    // By the country of a credit sale or purchase: the codes for 0, 1 and 2 (empty otherwise).
    QString byCountry(const char16_t* greece, const char16_t* eu, const char16_t* third) const {
        switch (ctry) {
        case 0: return QString::fromUtf16(greece);
        case 1: return QString::fromUtf16(eu);
        case 2: return QString::fromUtf16(third);
        default: return {};
        }
    }
    // Groups 10, 20, 22 and 24: purchases (contract, retail, EU, third country) and 17.5.
    // A case the group does not serve sets nothing.
    void purchases(const char16_t* category, const char16_t* greek, const char16_t* eu, const char16_t* third,
                   const char16_t* regularisation) {
        // Checked in order. 17.5 goes to category2_13 whatever category was passed, and only when
        // a regularisation code is given: group 10 passes nullptr, so its 17.5 sets nothing. 14.31
        // is served only for countries 1 and 2.
        QString e3;
        if (oneOf(type, {u"15.1", u"13.1", u"13.31"}))
            e3 = QString::fromUtf16(greek);
        else if (type == u"14.1")
            e3 = QString::fromUtf16(eu);
        else if (type == u"14.2")
            e3 = QString::fromUtf16(third);
        else if (type == u"14.31" && (ctry == 1 || ctry == 2))
            e3 = QString::fromUtf16(ctry == 1 ? eu : third);
        else if (type == u"17.5" && regularisation) {
            set(u"category2_13", QString::fromUtf16(regularisation));
            return;
        }
        // When no case matched, both fields of out stay empty.
        if (!e3.isEmpty()) set(category, e3);
    }
    // Sales of goods: the codes of 1.1/7.1, 1.2, 1.3 and 5.2 by country.
    QString goodsSale(const char16_t* greek, const char16_t* eu, const char16_t* third) const {
        // 1.1 and 7.1 share the domestic code; 5.2 picks by the country instead of by the type.
        if (type == u"1.1" || type == u"7.1") return QString::fromUtf16(greek);
        if (type == u"1.2") return QString::fromUtf16(eu);
        if (type == u"1.3") return QString::fromUtf16(third);
        if (type == u"5.2") return byCountry(greek, eu, third);
        return {};
    }
    QString serviceSale() const {
        if (type == u"2.1" || type == u"7.1") return u"E3_561_001"_s;
        if (type == u"2.2") return u"E3_561_005"_s;
        if (type == u"2.3") return u"E3_561_006"_s;
        if (type == u"5.2") return byCountry(u"E3_561_001", u"E3_561_005", u"E3_561_006");
        return {};
    }
    // Retail sales: 11.1 (and `alsoApy` 11.2) the domestic code, 11.4 by country.
    QString retail(const char16_t* domestic, bool alsoApy) const {
        // 11.2 counts as domestic only when alsoApy is set (group 73); 11.4 picks by the country.
        if (type == u"11.1" || (alsoApy && type == u"11.2")) return QString::fromUtf16(domestic);
        if (type == u"11.4") return byCountry(domestic, u"E3_561_005", u"E3_561_006");
        return {};
    }
};

}  // namespace

// The code-to-number table is built once, on the first call; a code listed twice keeps the number
// of its last row (QHash::insert replaces). A code not in it looks up number 0.
MyDataInvoiceTypeRow MyDataTypeByCode(const QString& code) {
    static const QHash<QString, int> rows = [] {
        QHash<QString, int> h;
        for (const MyDataInvoiceTypeRow& r : mydata::MyDataInvoiceTypes()) h.insert(r.Code, r.Nr);
        return h;
    }();
    return mydata::MyDataInvoiceType(rows.value(code, 0));
}

MyDataInvoiceTypeRow ResolveMyDataInvoiceType(int parType, int sign, bool hasCounterparty, int myDataEidosPar, int fpaKat,
                                              const QString& secLog, const QString& primeLog, int parEidosMyData,
                                              bool isParoxi, bool counterpartyObliged, int countryType) {
    // A line without group or subgroup gives a default-constructed row, which MyDataTypeOverLines
    // treats like any other line's.
    if (primeLog.isEmpty() || secLog.isEmpty()) return {};
    // A tax-only account names its own type.
    if (primeLog.startsWith(u'0'))
        return myDataEidosPar == 0 ? mydata::MyDataReadinessCode(6) : mydata::MyDataInvoiceType(myDataEidosPar);
    return MyDataTypeByCode(typeCodeOfLine(parType, sign, hasCounterparty, fpaKat, secLog, primeLog, parEidosMyData,
                                           isParoxi, counterpartyObliged, countryType));
}

IncomeExpensesClassificationType ClassifyMyDataLine(const QString& typeNr, const QString& lineTypeCode,
                                                    const QString& lineCategoryCode, int activityKind, int ekpFPA,
                                                    int fpaKat, const QString& secLog, const QString& primeLog,
                                                    int countryType) {
    bool ok = false;
    const int nr = typeNr.toInt(&ok);
    // typeNr must parse as a whole number from 1 to 45; anything else, or an empty group or
    // subgroup, gives an empty classification.
    if (!ok || nr < 1 || nr > 45 || primeLog.isEmpty() || secLog.isEmpty()) return {};
    Classifier c{mydata::MyDataInvoiceType(nr).Code, countryType, {}};
    IncomeExpensesClassificationType& out = c.out;
    // Accounts of a group starting with '0' pass the line's own codes through unchanged.
    if (primeLog.startsWith(u'0')) {
        out.classificationType = lineTypeCode;
        out.classificationCategory = lineCategoryCode;
        return out;
    }
    const QString& t = c.type;
    const QString& sec = secLog;
    // Groups 62 and 64: general expenses, deductible VAT or not.
    const auto generalCategory = [&] {
        if (t == u"16.1" || t == u"13.30" || ekpFPA == 1 || fpaKat == 0) return u"category2_5"_s;
        return u"category2_4"_s;
    };
    if (primeLog == u"10") {
        c.purchases(u"category2_7", u"E3_882_002", u"E3_882_003", u"E3_882_004", nullptr);
    } else if (primeLog == u"20") {
        c.purchases(u"category2_1", u"E3_102_002", u"E3_102_004", u"E3_102_005", u"E3_101");
    } else if (primeLog == u"22") {
        c.purchases(u"category2_1", u"E3_313_002", u"E3_313_003", u"E3_313_004", u"E3_312");
    } else if (primeLog == u"24") {
        // Activity kinds 0 and 2 share one code set and 3 has its own; any other kind leaves the
        // line unclassified.
        if (activityKind == 0 || activityKind == 2)
            c.purchases(u"category2_2", u"E3_202_002", u"E3_202_003", u"E3_202_004", u"E3_207");
        else if (activityKind == 3)
            c.purchases(u"category2_2", u"E3_302_002", u"E3_302_003", u"E3_302_004", u"E3_307");
    } else if (primeLog == u"60") {
        // Only type 17.1 is classified here; a subgroup other than 00, 02 and 03 sets the category
        // with an empty type.
        if (t == u"17.1") {
            out.classificationCategory = u"category2_6"_s;
            if (sec == u"00") out.classificationType = u"E3_581_001"_s;
            else if (sec == u"02") out.classificationType = u"E3_581_003"_s;
            else if (sec == u"03") out.classificationType = u"E3_581_002"_s;
        }
    } else if (primeLog == u"61") {
        if (t == u"3.1") c.set(u"category2_3", u"E3_585_009"_s);
    } else if (primeLog == u"62") {
        // The category is set first, so a case below that finds no code leaves a category with an
        // empty type.
        out.classificationCategory = generalCategory();
        if (t == u"14.30") {
            if (sec == u"00" || sec == u"01") out.classificationType = u"E3_585_011"_s;
            else if (sec == u"02") out.classificationType = u"E3_585_012"_s;
            else if (sec == u"98") out.classificationType = u"E3_585_016"_s;
        } else if (t == u"16.1") {
            out.classificationType = u"E3_585_014"_s;
        } else if (t == u"13.30") {
            out.classificationType = u"E3_585_016"_s;
        } else if (oneOf(t, {u"13.1", u"13.31", u"14.1", u"14.2"}) && sec == u"98") {
            out.classificationType = u"E3_585_016"_s;
        }
    } else if (primeLog == u"63") {
        c.set(u"category2_5", u"E3_585_016"_s);
    } else if (primeLog == u"64") {
        out.classificationCategory = generalCategory();
        // Subgroups 01 and 90 have their own codes; the listed others share E3_585_016, and any
        // other subgroup keeps only the category.
        if (sec == u"01") out.classificationType = u"E3_585_006"_s;
        else if (sec == u"90") out.classificationType = u"E3_585_007"_s;
        else if (oneOf(sec, {u"00", u"02", u"03", u"05", u"06", u"07", u"08", u"98"}))
            out.classificationType = u"E3_585_016"_s;
    } else if (primeLog == u"65") {
        c.set(u"category2_12", u"E3_586"_s);
    } else if (primeLog == u"66") {
        c.set(u"category2_8", u"E3_587"_s);
    } else if (primeLog == u"70" || primeLog == u"71" || primeLog == u"72") {
        // Group 71 has its own category; 70 and 72 share one, and all three share the subgroup
        // rules below.
        out.classificationCategory = primeLog == u"71" ? u"category1_2"_s : u"category1_1"_s;
        if (sec == u"00") out.classificationType = c.goodsSale(u"E3_561_001", u"E3_561_005", u"E3_561_006");
        else if (sec == u"10") out.classificationType = c.goodsSale(u"E3_561_002", u"E3_561_005", u"E3_561_006");
        else if (sec == u"01") out.classificationType = c.retail(u"E3_561_003", false);
        else if (sec == u"11") out.classificationType = c.retail(u"E3_561_004", false);
    } else if (primeLog == u"73") {
        out.classificationCategory = u"category1_3"_s;
        if (sec == u"00") out.classificationType = c.serviceSale();
        else if (sec == u"01") out.classificationType = c.retail(u"E3_561_003", true);
    } else if (primeLog == u"74") {
        c.set(u"category1_10", u"E3_596"_s);
    } else if (primeLog == u"75") {
        if (sec == u"02") {
            out.classificationCategory = u"category1_3"_s;
            if (t == u"11.2" || t == u"11.4") out.classificationType = u"E3_561_003"_s;
            else if (t != u"7.1") out.classificationType = c.serviceSale();  // 7.1 has no code here
        } else if (sec == u"05") {
            c.set(u"category1_5", u"E3_562"_s);
        } else if (sec == u"10") {
            c.set(u"category1_5", u"E3_570"_s);
        } else if (sec == u"20") {
            out.classificationCategory = u"category1_4"_s;
            // 11.1 has its own code here; the other types go through goodsSale by type and
            // country.
            out.classificationType = t == u"11.1" ? u"E3_880_002"_s : c.goodsSale(u"E3_880_001", u"E3_880_003", u"E3_880_004");
        }
    } else if (primeLog == u"76") {
        c.set(u"category1_5", u"E3_563"_s);
    }
    return out;
}

MyDataInvoiceTypeRow MyDataTypeOverLines(const MyDataDocumentInputs& doc, const QList<MyDataTypeLine>& lines) {
    const QString alp = u"11.1 ΑΛΠ"_s, apy = u"11.2 ΑΠΥ"_s;
    QString reference;
    bool any = false, mixed = false;
    MyDataInvoiceTypeRow last;
    for (const MyDataTypeLine& l : lines) {
        // Lines of group 06, subgroup 54 take no part in the decision, not even as the first line.
        if (l.PrimeLog == u"06" && l.SecLog == u"54") continue;  // fee lines
        last = ResolveMyDataInvoiceType(doc.ParType, doc.Sign, doc.HasCounterparty, l.MyDataEidosPar, l.FPAKat,
                                        l.SecLog, l.PrimeLog, doc.ParEidosMyData, doc.IsParoxi,
                                        doc.CounterpartyObliged, doc.CountryType);
        const QString text = last.Code + u' ' + last.Descr;
        if (!any) {
            reference = text;
            any = true;
            continue;
        }
        if (text == reference) continue;
        if ((text == alp || text == apy) && (reference == alp || reference == apy)) {
            mixed = true;
            continue;
        }
        return mydata::MyDataReadinessCode(7);
    }
    if (!any) return {};
    if (mixed) return MyDataTypeByCode(u"11.1"_s);
    // When not mixed, every counted line had the reference text, so the last row stands for all of
    // them.
    return last;
}

// Kind 1 reads the income lists and kind 2 the expense lists, at the positions katXar and typeXar;
// any other kind leaves the line as it was.
void ApplyMyDataAccountCodes(KinisiRec& line, int korapiXarType, int katXar, int typeXar) {
    if (korapiXarType == 1) {
        line.MyDataCategoryCode = mydata::MyDataCodeAt(mydata::MyDataIncomeCategories(), katXar).Code;
        line.MyDataTypeCode = mydata::MyDataCodeAt(mydata::MyDataIncomeTypes(), typeXar).Code;
    } else if (korapiXarType == 2) {
        line.MyDataCategoryCode = mydata::MyDataCodeAt(mydata::MyDataExpenseCategories(), katXar).Code;
        line.MyDataTypeCode = mydata::MyDataCodeAt(mydata::MyDataExpenseTypes(), typeXar).Code;
    }
}

MyDataVatTreatment MyDataLineVatTreatment(const QString& typeCode, const KinisiRec& line, const QString& code007,
                                          bool foreignParty, int countryType) {
    MyDataVatTreatment v;
    // The order of the checks decides: these types (and 13.30 with VAT class 0) take category 8
    // before the account code is looked at.
    if (oneOf(typeCode, {u"3.1", u"3.2", u"8.1", u"13.3", u"13.4", u"14.5", u"16.1"}) || typeCode.startsWith(u"17.") ||
        (typeCode == u"13.30" && line.LogFPAKat == 0)) {
        v.vatCategory = 8;
    } else if (oneOf(line.LogCode.str(), {u"10.14.000", u"20.14.000", u"70.10.000", u"70.11.000", u"71.10.000",
                                          u"71.11.000", u"72.10.000", u"72.11.000"})) {
        v.vatCategory = 7;
        v.vatExemptionCategory = 16;
    } else {
        v.vatCategory = mydata::MyDataVatCategory(line.LogFPAType, line.LogFPAKat);
        if (v.vatCategory == 7) {
            // For category 7 the exemption comes first from code007 (unless empty or "0"), then
            // from the line's positive ExeresiFPA, else 99.
            if (!code007.isEmpty() && code007 != u"0") v.vatExemptionCategory = code007.toInt();
            else if (line.ExeresiFPA > 0) v.vatExemptionCategory = line.ExeresiFPA;
            else v.vatExemptionCategory = 99;
        }
    }
    // A foreign party overrides the exemption chosen above: any category but 7 gets 98 (category 8
    // included); category 7 gets 14 for country 1 and 8 for country 2, and keeps its earlier
    // exemption for any other country.
    if (foreignParty) {
        if (v.vatCategory != 7) v.vatExemptionCategory = 98;
        else if (countryType == 1) v.vatExemptionCategory = 14;
        else if (countryType == 2) v.vatExemptionCategory = 8;
    }
    return v;
}

}  // namespace vlt::documents
