#pragma once
// The six printed forms of the E3 declaration: the four A4 pages (TfiE31Prn .. TfiE34Prn) and
// the two A3 landscape sheets that fold into the four-page form (TfiE3_41_Prn: page 4 left,
// page 1 right; TfiE3_23_Prn: page 2 left, page 3 right). Each form is a drawn replica of its
// page(s) with labels over the boxes, found by name ("edPP185", "edFPP185", "sbCode0052",
// "edPinax038ColStr11", ...); the fill routines copy the declaration into the labels' captions
// and enabled states, and the print options paint the filled form on a printer or PDF page.
#include <QMarginsF>
#include <QString>
#include <QStringList>
#include <memory>

class QPainter;

namespace vlt::e3 {

enum class E3PrintFormKind { Page1, Page2, Page3, Page4, Sheet41, Sheet23 };

class E3PrintForm {
public:
    explicit E3PrintForm(E3PrintFormKind kind);
    ~E3PrintForm();
    E3PrintForm(const E3PrintForm&) = delete;
    E3PrintForm& operator=(const E3PrintForm&) = delete;

    E3PrintFormKind kind() const;
    // An A3 landscape sheet; otherwise an A4 portrait page.
    bool isA3() const;
    // The design margins in millimetres: A4 top 3.5, bottom 6.5, left 8, right 8; A3 top 3.5,
    // bottom 6.5, left 4, right 8 (QMarginsF: left, top, right, bottom).
    QMarginsF designMargins() const;

    // The labels, by name (exact, case-sensitive).
    QStringList labelNames() const;
    bool hasLabel(const QString& name) const;
    QString caption(const QString& name) const;
    void setCaption(const QString& name, const QString& caption);
    // A disabled label is not printed (the ticks are disabled in the design).
    bool isEnabled(const QString& name) const;
    void setEnabled(const QString& name, bool enabled);

    // ApplyPrintFont: the font family of every label (sizes and styles stay as designed).
    void setFontFamily(const QString& family);
    QString fontFamily() const;

    // Paints the page image(s) and the enabled labels with the band's top-left corner at the
    // painter's origin (the top-left of the printable area), `dotsPerMm` device units per
    // millimetre.
    void paint(QPainter& p, double dotsPerMm) const;

private:
    struct Data;
    std::unique_ptr<Data> d;
};

// The fill routines: copy the global E3 record (TheE3Record()) into the form's labels; page 1
// and the sheet of pages 4 and 1 also read the current company's auxiliary tables of the year.
// They change nothing but the labels. The year's auxiliary file is only read; without it the
// tables print empty, and one that cannot be read is reported through the dialog service and
// prints no rows. Page 4 (and the left half of the sheet of pages 4 and 1) carries the fixed foot
// text in the label "lbFootText".
void FillE3PrintPage1(E3PrintForm& form);
void FillE3PrintPage2(E3PrintForm& form);
void FillE3PrintPage3(E3PrintForm& form);
void FillE3PrintPage4(E3PrintForm& form);
void FillE3PrintSheet41(E3PrintForm& form);
void FillE3PrintSheet23(E3PrintForm& form);
// The fill routine of the form's kind.
void FillE3PrintForm(E3PrintForm& form);

}  // namespace vlt::e3
