#pragma once
// One page of a replica of an official form: our own drawing of the page (frames, field boxes
// with their printed captions, section bands, check squares, titles) and the places of the
// values over it, in pixels of the picture. The screen lays its edits and tick buttons on the
// same places; the paper prints each value in the label of the same place, so a value always
// falls inside its field.
//
// Pages are described row by row with PageBuilder; the picture is drawn from the description
// (in colour for the screen, black and white for the paper).
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "platform/report/FormFont.h"

class QPainter;
class QPagedPaintDevice;

namespace vlt::kepyo {

// How the buttons of a tick group behave.
enum class TickKind {
    Independent,  // each click toggles it
    AtMostOne,    // one pressed at most; clicking the pressed one releases it
    ExactlyOne    // as AtMostOne, but the pressed one stays pressed once chosen
};

enum class ItemKind {
    Title,    // centred bold heading text
    Text,     // a fixed text (caption, note)
    Section,  // a coloured band across the page with its heading
    Office,   // a field the tax office fills in: frame and caption, no box
    Box,      // a text box printed whole
    Nine,     // a tax-number box printed one character per square, in nine squares
    Tick,     // one check square
    Line,     // a dotted writing line with a text box on it
    Emblem    // the state emblem
};

struct ReplicaItem {
    ItemKind kind = ItemKind::Text;
    QString name;     // the box or button name (edAFM, sbSex_1); empty for drawn items
    QRect frame;      // the drawn field (for Box, Nine, Office, Section, Text, Title, Emblem)
    QRect value;      // where the value lies: the edit, the printed label, the check square
    QString caption;  // the field's printed caption; for a tick the square's caption beside it
    int maxLength = 0;
    bool date = false;  // a box of a date ("dd/mm/yyyy"): on screen a date field of the full year
    Qt::Alignment align = Qt::AlignLeft;
    double points = 10;   // print size of the value
    bool courier = false;  // the value prints in the fixed-pitch face
    // Ticks.
    int group = 0;
    TickKind tickKind = TickKind::Independent;
    bool startsDown = false;
    QString letter;  // the one-letter caption the button carries ("A", "Θ", "O", "N")
    QString label;   // the printed label of a tick ("edSex_1"; M1's sex pair: "edSEX_1")
    bool bold = false;
    double textPx = 0;  // Title/Text: pixel size of the drawn text (0: the default)
};

struct ReplicaLayout {
    int width = 741;
    int height = 1028;
    bool colour = true;  // the screen picture in colour (false: black and white)
    QList<ReplicaItem> items;

    const ReplicaItem* item(const QString& name) const;
    // The text boxes in tab order, and the tick buttons, in the order of the description.
    QStringList boxes() const;
    QStringList ticks() const;
};

// The one-letter caption on the buttons of a pair of squares, or none.
struct Tick {
    QString name;     // sbDilType_1
    QString caption;  // the square's caption printed beside it
    QString letter = {};
    bool startsDown = false;
    QString label = {};  // the printed label when it is not "ed" + the name's rest
};

// A cell of a row: a box, a nine-square box, an office field, a tick group or a fixed text,
// with its share of the row's width.
struct Cell {
    ItemKind kind = ItemKind::Box;
    QString name;
    int maxLength = 0;
    bool date = false;  // a box of a date
    QString caption;
    double weight = 1;
    Qt::Alignment align = Qt::AlignLeft;
    QList<Tick> ticks;  // a tick group
    TickKind tickKind = TickKind::Independent;
    int columns = 0;  // squares a line in a tick group (0: all in one line)
};

Cell box(const QString& name, int maxLength, const QString& caption, double weight = 1,
         Qt::Alignment align = Qt::AlignLeft);
Cell nine(const QString& name, int maxLength, const QString& caption, double weight = 1);
Cell office(const QString& caption, double weight = 1);
Cell note(const QString& text, double weight = 1);
Cell ticks(const QString& caption, TickKind kind, const QList<Tick>& ticks, double weight = 1, int columns = 0);

class PageBuilder {
public:
    static constexpr int kMargin = 24;  // left and right of the page's frame
    static constexpr int kRowH = 36;    // a row of fields: caption line and value line

    explicit PageBuilder(int width = 741, int height = 1028);

    // Centred heading lines.
    void title(const QStringList& lines, double px = 15);
    // The head of page 1 of the registry forms: the state and ministry on the left, the boxes of
    // `right` (the tax office) and the office's declaration number and date on the right; the
    // form's title lines centred under them.
    void registryHead(const QStringList& titleLines, const QList<Cell>& right);
    void section(const QString& heading);
    // One row of cells across the page; a tick group of several lines makes the row taller.
    void row(const QList<Cell>& cells, int height = 0);
    // Activity rows: the table "ΣΤΟΙΧΕΙΑ ΔΡΑΣΤΗΡΙΟΤΗΤΩΝ ΕΠΙΧΕΙΡΗΣΗΣ" with `count` rows.
    void activities(int count);
    // A fixed note over the page's width, wrapped.
    void paragraph(const QString& text, int height, double px = 10);
    // Free space.
    void skip(int px) { m_y += px; }
    // A dotted line with a box over it.
    void line(const QString& name, int maxLength, bool courier, double points);
    void emblem(int w, int h);
    // An item placed by hand.
    ReplicaItem& add(const ReplicaItem& item);

    int y() const { return m_y; }
    int contentWidth() const { return m_layout.width - 2 * kMargin; }
    ReplicaLayout take() { return std::move(m_layout); }
    // The next tick group's number.
    int nextGroup() { return ++m_group; }

private:
    ReplicaLayout m_layout;
    int m_y = 16;
    int m_group = 0;
};

// Draws the picture of a page: colour for the screen, black and white for the paper.
void paintPicture(QPainter& p, const ReplicaLayout& layout, bool colour);

// The screen page: the picture at its top left, its size fixed to the picture's (which it asks
// for), in the forms' face, which the boxes and buttons over it inherit.
class ReplicaPageWidget : public QWidget {
public:
    ReplicaPageWidget(const ReplicaLayout& layout, QWidget* parent = nullptr);
    const ReplicaLayout& layout() const { return m_layout; }
    QSize sizeHint() const override { return QSize(m_layout.width, m_layout.height); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    const ReplicaLayout& m_layout;
};

// The printed page of a replica: the picture in black and white and one label per value,
// named like its box ("edAFM1".."edAFM9" for the squares of a nine-square box, "ed" + the
// button's name for a tick). A4 portrait, margins left 8, right 5, top 10, bottom 10 mm, the
// picture at 96 pixels an inch, 0.26 mm from the corner of the printable area.
class TReplicaPrn {
public:
    TReplicaPrn(QString className, QString title, const ReplicaLayout& layout);

    QString className() const { return m_className; }
    QString title() const { return m_title; }
    const ReplicaLayout& layout() const { return m_layout; }

    QHash<QString, QString> labels;  // by label name

    // The face named for the values and the one drawn in its place: the forms' own face, with
    // Arial's metrics.
    static QString namedFont() { return QStringLiteral("Arial"); }
    static QString drawnFont() { return report::formFontFamily(); }

    // Sets the page (A4, the margins) and paints it; returns the pages painted (1, or 0 when the
    // device cannot be painted on).
    int paint(QPagedPaintDevice& device) const;
    // Several pages' reports on one device, in order (one file for pages printed into a file).
    static int paintAll(QPagedPaintDevice& device, const QList<const TReplicaPrn*>& pages);
    void paintPage(QPainter& p, double dotsPerPx) const;
    bool writePdf(const QString& path) const;

private:
    QString m_className;
    QString m_title;
    const ReplicaLayout& m_layout;
};

// The name of the printed label of a tick button: "sbX_1" -> "edX_1".
QString tickLabelName(const QString& button);

}  // namespace vlt::kepyo
