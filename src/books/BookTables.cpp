#include "books/BookTables.h"

#include <cmath>

namespace vlt::books {

RateKey rateKey(double rate) { return std::llround(rate * 100.0); }
double rateOf(RateKey key) { return double(key) / 100.0; }

SecKey secKey(QStringView secLog) {
    const SecKey first = secLog.size() > 0 ? SecKey(secLog[0].unicode()) : 0;
    const SecKey second = secLog.size() > 1 ? SecKey(secLog[1].unicode()) : 0;
    return first * 65536 + second;
}

QString secLogText(SecKey key) {
    QString out;
    if (const char16_t first = char16_t(key / 65536)) out += QChar(first);
    if (const char16_t second = char16_t(key % 65536)) out += QChar(second);
    return out;
}

int omadaOf(Side side, int group, int taxisType) {
    if (group >= 10) return group;
    if (group < 0) return 0;
    if (side == Side::Income) return taxisType == 1 ? group + 80 : 0;
    return taxisType == 2 ? group + 30 : 0;
}

int chartGroupOf(int omada) {
    if (omada >= 80) return omada - 80;
    if (omada >= 30 && omada <= 39) return omada - 30;
    return omada;
}

const QStringList& BookTables::monthlyTableNames() {
    static const QStringList names = {
        QStringLiteral("PwlThesiMast"),         QStringLiteral("PwlThesiDet"),        QStringLiteral("FPAThesi"),
        QStringLiteral("PwlMast"),              QStringLiteral("PwlDet"),             QStringLiteral("BookStilesFPA"),
        QStringLiteral("MinesBiblioy"),         QStringLiteral("BookPars"),           QStringLiteral("StilesPwlisewnMast"),
        QStringLiteral("StilesPwlisewnDet"),    QStringLiteral("StilesFPA"),          QStringLiteral("SecLogTitleMast"),
        QStringLiteral("SecLogTitleDet"),       QStringLiteral("TotalsPwlisewnMast"), QStringLiteral("TotalsPwlisewnDet"),
        QStringLiteral("TotalsFPA"),            QStringLiteral("TotalsEkMetafPolMast"),
        QStringLiteral("TotalsEkMetafPolDet"),  QStringLiteral("TotalsEkMetafFPA")};
    return names;
}

const QStringList& BookTables::allTableNames() {
    static const QStringList names = monthlyTableNames() +
                                     QStringList{QStringLiteral("PwlThesiMastExo"), QStringLiteral("PwlThesiDetExo"),
                                                 QStringLiteral("FPAThesiExo")};
    return names;
}

void BookTables::empty(const QString& t) {
    if (t == u"MinesBiblioy") MinesBiblioy.clear();
    else if (t == u"BookPars") {
        BookPars.clear();
        m_bookParsRows.release();
    }
    else if (t == u"StilesPwlisewnMast")
        for (auto& [k, d] : BookPars) d.Stiles.StilesPwlisewnMast.clear();
    else if (t == u"StilesPwlisewnDet")
        for (auto& [k, d] : BookPars) d.Stiles.StilesPwlisewnDet.clear();
    else if (t == u"StilesFPA")
        for (auto& [k, d] : BookPars) d.Stiles.StilesFPA.clear();
    else if (t == u"PwlMast") PwlMast.clear();
    else if (t == u"PwlDet") PwlDet.clear();
    else if (t == u"BookStilesFPA") BookStilesFPA.clear();
    else if (t == u"TotalsPwlisewnMast") TotalsPwlisewnMast.clear();
    else if (t == u"TotalsPwlisewnDet") TotalsPwlisewnDet.clear();
    else if (t == u"TotalsFPA") TotalsFPA.clear();
    else if (t == u"TotalsEkMetafPolMast") TotalsEkMetafPolMast.clear();
    else if (t == u"TotalsEkMetafPolDet") TotalsEkMetafPolDet.clear();
    else if (t == u"TotalsEkMetafFPA") TotalsEkMetafFPA.clear();
    else if (t == u"PwlThesiMast") PwlThesiMast.clear();
    else if (t == u"PwlThesiDet") PwlThesiDet.clear();
    else if (t == u"FPAThesi") FPAThesi.clear();
    else if (t == u"PwlThesiMastExo") PwlThesiMastExo.clear();
    else if (t == u"PwlThesiDetExo") PwlThesiDetExo.clear();
    else if (t == u"FPAThesiExo") FPAThesiExo.clear();
    else if (t == u"SecLogTitleMast") SecLogTitleMast.clear();
    else if (t == u"SecLogTitleDet") SecLogTitleDet.clear();
}

void BookTables::OpenBookTables() {
    // Every table is emptied before the first is opened.
    for (const QString& t : monthlyTableNames()) empty(t);
    for (const QString& t : monthlyTableNames()) m_open.insert(t);
}

void BookTables::CloseBookTables() {
    for (const QString& t : monthlyTableNames()) m_open.erase(t);
}

void BookTables::OpenJournalTables() {
    static const QStringList positions = {QStringLiteral("PwlThesiMast"),    QStringLiteral("PwlThesiDet"),
                                          QStringLiteral("FPAThesi"),        QStringLiteral("PwlThesiMastExo"),
                                          QStringLiteral("PwlThesiDetExo"), QStringLiteral("FPAThesiExo")};
    for (const QString& t : allTableNames())
        if (!positions.contains(t)) empty(t);
    for (const QString& t : allTableNames()) m_open.insert(t);
}

void BookTables::CloseJournalTables() {
    for (const QString& t : allTableNames()) m_open.erase(t);
}

void BookTables::requireOpen(const QStringList& tables) const {
    for (const QString& t : tables)
        if (!isOpen(t)) throw BookTablesClosed("book table " + t.toStdString() + " is not open");
}

int BookTables::rowCount(const QString& t) const {
    int n = 0;
    if (t == u"MinesBiblioy") return int(MinesBiblioy.size());
    if (t == u"BookPars") return int(BookPars.size());
    if (t == u"StilesPwlisewnMast") {
        for (const auto& [k, d] : BookPars) n += int(d.Stiles.StilesPwlisewnMast.size());
        return n;
    }
    if (t == u"StilesPwlisewnDet") {
        for (const auto& [k, d] : BookPars) n += int(d.Stiles.StilesPwlisewnDet.size());
        return n;
    }
    if (t == u"StilesFPA") {
        for (const auto& [k, d] : BookPars) n += int(d.Stiles.StilesFPA.size());
        return n;
    }
    if (t == u"PwlMast") return int(PwlMast.size());
    if (t == u"PwlDet") return int(PwlDet.size());
    if (t == u"BookStilesFPA") return int(BookStilesFPA.size());
    if (t == u"TotalsPwlisewnMast") return int(TotalsPwlisewnMast.size());
    if (t == u"TotalsPwlisewnDet") return int(TotalsPwlisewnDet.size());
    if (t == u"TotalsFPA") return int(TotalsFPA.size());
    if (t == u"TotalsEkMetafPolMast") return int(TotalsEkMetafPolMast.size());
    if (t == u"TotalsEkMetafPolDet") return int(TotalsEkMetafPolDet.size());
    if (t == u"TotalsEkMetafFPA") return int(TotalsEkMetafFPA.size());
    if (t == u"PwlThesiMast") return int(PwlThesiMast.size());
    if (t == u"PwlThesiDet") return int(PwlThesiDet.size());
    if (t == u"FPAThesi") return int(FPAThesi.size());
    if (t == u"PwlThesiMastExo") return int(PwlThesiMastExo.size());
    if (t == u"PwlThesiDetExo") return int(PwlThesiDetExo.size());
    if (t == u"FPAThesiExo") return int(FPAThesiExo.size());
    if (t == u"SecLogTitleMast") return int(SecLogTitleMast.size());
    if (t == u"SecLogTitleDet") return int(SecLogTitleDet.size());
    return 0;
}

}  // namespace vlt::books
