#pragma once
// Edit controls for whole numbers, amounts, tax numbers and dates. Windows place them like any
// QLineEdit and read or set `Value()` / `DateStr()` instead of parsing the text themselves.
//
// Numbers are always shown and read in the Greek format ("," decimals, "." thousands), whatever
// the machine's locale.
//
// Signals, common to all five controls (connect to these, not to QLineEdit's own signals, so
// that the order below holds):
//   changed()  every change of the text, typed or set in code, BEFORE the control updates
//              Value from the new text: a handler that needs the new amount reads it from
//              text(); Value still holds the previous one. The field's own regrouping of the
//              number it shows as it is entered or left (TEditReal/TEditFloat drop the thousands
//              separators and put them back: the same number) changes nothing and emits no
//              changed(): a field entered and left without typing is never a change, whatever
//              the size of its amount.
//   entered()  the focus arrives, before the control's own work (TEditReal/TEditFloat then
//              drop the thousands separators; TEditAFM restores its look) and before the text
//              is selected (below).
//   exited()   the focus leaves. TEditInt, TEditReal, TEditFloat and TMaskEditDate emit it
//              after they have reformatted the text and set Value / DateStr; TEditAFM emits it
//              before it tests the tax number.
// Focus moves caused by the window losing activation or by a popup menu are not entering or
// leaving the field; the focus a field gets when its window is first shown is entering it.
//
// What is typed is what the window uses: before any command of the program runs while a field
// is being typed in, the field is left as Tab leaves it (leaveTypingField below): its exit work
// runs (exited() and every other handler of the focus leaving it) and the focus comes back to it,
// entering it again; when that work refuses the value (it takes the focus back to the field), the
// command does not run. Commands are a click on an enabled button that takes no focus (a picker,
// a toolbar button) or on a menu bar or tab bar, the context menu of another control, a shortcut or menu
// item (QAction), a function key pressed in the field (but F3 and F4, which open the field's own
// list to fill it, and so the field's own picker button, setPickerOf), Enter where it clicks a
// dialog's default button, and the close of a window
// other than a dialog (the save question of an MDI child). A click on a button or field that
// takes the focus leaves the field by itself; when the field's exit work refuses that, the click
// is dropped. An exit that puts back what the field held (a typed code of nobody: valuePutBack)
// is a refusal for a command: the command does not run and the focus is back in the field, which
// shows what it holds now, its text selected, whatever took the focus (a key, the toolbar, a click
// on any button, answered boxes between); Tab, Enter and a click on another field move on with the
// value put back. So does an exit that changes the window beyond its field (windowChanged: the
// lines emptied by a new type), so that no command acts on a window the clerk has not seen.
//
// Every save is such a command, whatever reaches it: its button (which takes the focus, or none),
// F2, the main window's «Αποθήκευση» and its toolbar button, Enter on a dialog's default button, and
// the close of a window answered «Ναι» at its save question, whose save calls leaveTypingField and
// meets the refusal the close met. The exit check of the field that has the focus runs before the
// save computes or writes anything: a number the field refuses, one beyond its limit, or an amount
// its exit work derives beyond the amount limit (a value from a quantity: derivedWithinLimit) is
// said with the field's message, the focus is back in the field and nothing is written. The
// document and inventory stores refuse an amount beyond the limit too, whatever the path.
//
// Closing is never stopped by a field's refusal: the close of a window (its close button, Esc
// through close(), the program's exit) leaves the field being typed in, whose exit work says why
// it refuses, and goes on to the window's own save question. While the clerk has done nothing
// since in that window, the refusal stands: leaveTypingField answers false without running the
// exit work again, so a «Ναι» that saves, whose save first leaves the field, refuses as the save
// does, and «Όχι» closes filing nothing. A closing command (closesWindow: known by what it is, as
// the window was built: a button or action connected to the close of its window, a button box's
// reject button, or one marked by setClosesWindow) is not preceded by the field's leaving: its
// close does that. A click on it takes no focus from the field being typed in, so no exit work
// runs, and no box comes up, under the press: the click closes at once, a dialog filing nothing.
// Fields are the editable line edits (these five controls and plain QLineEdits), spin boxes and
// the editors an item view opens in its cells (left as Tab leaves them: the value committed, the
// editor closed, the focus on the view). A field left so, with nothing typed in it since, runs no
// exit work again when the focus leaves it.
//
// A character typed into any masked edit (the dates) where a click left the caret beyond the first
// blank position goes to that position: the edit is typed from its start after a click too.
//
// A paste into a date field is one date or none: whatever the caret or the selection, a pasted
// text (Ctrl+V or Shift+Insert, the Paste of the field's own menu, the desktop's selection pasted by
// the middle button, a dropped text) replaces the whole field and is read as one date by the one
// date reading (DateReading: day, month and year between "/", "-" or ".", the year first as in
// «2024-03-16», or the eight or six digits typed; blanks around it), never put through the mask
// character by character at the caret (dropped at its end, mixed into the date there, or read with
// the fixed "20" as another century). A text that is no date the field takes is shown as pasted,
// the mask set aside, and refused as the field is left, naming it; DateStr keeps its date, so no
// Tab or command takes a date the clerk did not paste. Typed keys go through the mask as always.
//
// What is typed replaces what the window put there: a field the focus enters other than by the
// clerk's click (Tab, Enter, a window moving the focus in code after a button, a save or a
// refusal, the focus given back after a command, a picker or any box of the dialog service, the
// first field of a window being shown) has its whole text selected, the caret at its start, in
// every window and for every kind of field: these five controls, plain and masked QLineEdits, the
// edit of an editable list, spin boxes (which select their value). An empty masked edit gets the
// caret at its first position instead. A click leaves the caret where it fell; a popup closing,
// or the window coming back after another program was used, keeps the selection as it was. A
// text the program puts into the field the focus is in (a picker's choice) is selected so too;
// what changes the text while it is typed in (the window's own key handling) is left alone.
//
// Long texts show their start: a text the program puts into a line edit the focus is not in
// shows its beginning (the caret at 0), and the single-line text of a line edit or label that
// its width cuts is its tooltip (unless the window gave it a hint of its own; never a password),
// worked out when its text, width or font changes, not at every paint.
//
// Enter on a focused push button (or a tool button that is no mark) presses it, as Space does, in
// every window: buttons are made without Enter as their default, and a window whose Enter moves
// to the next field leaves a focused button to it.
//
// Keys: TEditInt, TEditReal and TEditFloat filter the typed characters themselves and offer no
// key-press signal of their own; a window that needs keys (Enter / Down to the next control and
// the like) watches the events of its own (keyPressEvent of the window or an event filter):
// navigation keys, Delete, shortcuts and Enter reach it as for any QLineEdit. Enter inserts
// nothing and emits neither returnPressed() nor editingFinished() in the number edits; it is left
// to the window.
//
// A number edit never raises an error: while its text is no number yet ("5-", a lone "," or "-")
// Value is 0. On leaving, a text that is still no number (a pasted "12a,5") is refused as an
// amount beyond the limit is: the field says so (notANumber), keeps the text, takes the focus back
// and emits no exited(); nothing typed is ever dropped without a word. A number beyond the program's amount limit (withinAmountLimit, platform/AmountLimit.h:
// what every amount field shows whole) is refused on leaving (TEditReal and its kinds): the field
// says so (setLimitRefusal), keeps the text as typed, takes the focus back (refuseLeaving) and
// emits no exited(). A record's stored amount the reading refuses (TEditReal::setStored: a text an
// older version left, a number not finite) is shown as it stands and kept, not refused, while
// the clerk leaves it alone, as a record's date is.
#include <QFont>
#include <QLineEdit>
#include <QList>
#include <QPalette>
#include <QString>
#include <functional>

#include "core/StoredAmount.h"

class QAbstractButton;
class QFocusEvent;
class QGridLayout;
class QLabel;

namespace vlt {

// Base of the five controls: the owner's signals and the focus handling that drives them.
class QxEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit QxEdit(QWidget* parent = nullptr);

    // Whether the field was entered and not left since.
    bool isInside() const { return m_inside; }

signals:
    void changed();
    void entered();
    void exited();

protected:
    // Called on every text change, after changed() was emitted (also where the change is a
    // regrouping, setSameNumberText, that emits none).
    virtual void textWasChanged() {}
    // Shows text, which reads as the same number as the text shown: the field's own regrouping
    // of its number, with no changed().
    void setSameNumberText(const QString& text);
    // The control's own work when the focus arrives (after entered()) and leaves.
    // The default leave handling emits exited().
    virtual void enterField() {}
    virtual void exitField() { emit exited(); }

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_inside = false;
    bool m_regrouping = false;  // setSameNumberText is at work
};

// What a number field (TEditInt, TEditReal) keeps of a record's number the reading refuses, given
// by its setStored: the number, and the text the field shows of it while the clerk leaves it alone.
class KeptStoredNumber {
public:
    // Shows the number as it stands in `field` (its Value is the field's to make 0).
    void show(QLineEdit* field, const StoredAmount& amount);
    void forget() { m_unread = false; }
    bool keeps(const QLineEdit* field) const { return m_unread && field->text() == m_text; }
    const StoredAmount& given() const { return m_given; }
    void given(const StoredAmount& amount) { m_given = amount; }
    // While `field` keeps the number: says so by `name` through the dialog service (unreadAmount,
    // then typeTheRightAmount), puts the focus back in the field (refuseLeaving) and answers true.
    bool refuse(QLineEdit* field, const QString& name) const;

private:
    StoredAmount m_given;   // the record's number setStored gave
    QString m_text;         // ... as the field shows it
    bool m_unread = false;  // one the reading refuses, shown as it stands
};

// A whole number. Typed characters: digits, "-" (anywhere), ",", "." and Backspace; every other
// character and Enter are dropped. The text is read as every number field reads it (readTyped,
// platform/TypedNumber.h): Value follows it on every change, 0 while it is no whole number of the
// int range; blanks around it are dropped on leaving, and a text of blanks only is an empty field.
// A text that is no whole number of the int range ("12,5", "1,234.56") is refused on leaving.
class TEditInt : public QxEdit {
    Q_OBJECT
public:
    explicit TEditInt(QWidget* parent = nullptr);

    int Value() const { return m_value; }
    // Shows the number, or an empty text for 0.
    void setValue(int value);
    // A record's number as stored, as TEditReal::setStored takes it: a sound one shown as setValue
    // shows it (rounded to the whole number); one the reading refuses shown as it stands, Value 0,
    // and not refused on leaving while the clerk leaves it alone (keepsStored). setValue, and any
    // other text put in, forgets it.
    void setStored(const StoredAmount& amount);
    bool keepsStored() const { return m_kept.keeps(this); }
    // As TEditReal::refuseStored: when the field keeps a stored number the reading refuses, says so
    // by `name`, takes the focus back and answers true.
    bool refuseStored(const QString& name) { return m_kept.refuse(this, name); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void textWasChanged() override;
    void exitField() override;

private:
    int m_value = 0;
    KeptStoredNumber m_kept;
};

// An amount with 2 decimals, right-aligned by default (alignment()/setAlignment() of QLineEdit).
// Typed characters: digits, "-", ",", "." and Backspace; Enter is dropped. The key "." types ","
// while the text holds none; a "," typed three digits after that one makes it the thousands "."
// ("1.234,56" typed); any other "," or "." is typed as it is. Entering removes the thousands
// separators (and, but by a click, the text is selected); leaving shows the number grouped with 2
// decimals ("1.234,00"); Value always equals the shown amount. Typed or pasted, the text is read as
// every number field reads it (readTyped): "1,234.56" or "12,3,4" is refused, blanks are empty.
class TEditReal : public QxEdit {
    Q_OBJECT
public:
    explicit TEditReal(QWidget* parent = nullptr);

    double Value() const { return m_value; }
    // A non-zero value is shown grouped with the decimals of the control and kept as shown
    // (1234.567 -> "1.234,57", Value 1234.57); 0 shows an empty text.
    void setValue(double value);
    // A record's amount as stored (core/StoredAmount.h): a sound one shown as setValue shows it; one
    // the reading refuses (a text such as «12a,5», a number not finite) shown as it
    // stands and kept while the clerk leaves it alone: entering leaves its text as it is, leaving
    // refuses nothing, Value is 0, and keepsStored() tells the window's save to keep what is stored
    // (or to refuse it by name, refuseStored). What is typed over it is read as always; setValue,
    // and any other text put in, forgets it.
    void setStored(const StoredAmount& amount);
    // Whether the field shows, untouched (nothing typed, or all of it undone), a record's amount the
    // reading refuses, given by setStored.
    bool keepsStored() const { return m_kept.keeps(this); }
    // The amount a save writes: while the field keeps a stored amount the reading refuses, that one
    // as setStored gave it (the save leaves it as stored); else Value.
    StoredAmount amountToKeep() const { return keepsStored() ? m_kept.given() : StoredAmount(m_value); }
    // For a window that cannot keep a stored amount the reading refuses (one it works another
    // out from): when the field keeps one, says so through the dialog service (unreadAmount of
    // `name`, then typeTheRightAmount), puts the focus in the field, its text selected
    // (refuseLeaving), and answers true: the save does not go ahead.
    bool refuseStored(const QString& name) { return m_kept.refuse(this, name); }
    // The message that refuses a typed number beyond the amount limit; by default
    // "Το ποσό (…) ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (99.999.999.999,99).". A
    // window gives the text its store says of the same amount.
    void setLimitRefusal(std::function<QString(double)> refusal) { m_limitRefusal = std::move(refusal); }

protected:
    // The decimals shown on leaving and by setValue: 2 here.
    virtual int shownDecimals() const { return 2; }
    // The shown text of a number.
    virtual QString formatted(double value) const;

    void keyPressEvent(QKeyEvent* event) override;
    void textWasChanged() override;
    void enterField() override;
    void exitField() override;

private:
    double m_value = 0;
    std::function<QString(double)> m_limitRefusal;
    KeptStoredNumber m_kept;
};

// A rate, percentage, quantity or measure with 2 decimals: as TEditReal in every way. A plain
// TEditReal holds an amount of money; this kind says the value is not one (it never reaches
// the amount limit, and the windows give it the room of its own values).
class TEditRate : public TEditReal {
    Q_OBJECT
public:
    explicit TEditRate(QWidget* parent = nullptr) : TEditReal(parent) {}
};

// As TEditReal, with DecimalDigits decimals (default 2). With more than 2, trailing zeros beyond
// the second decimal are dropped from the shown text (4 digits: 2.5 -> "2,50", 1.2345 ->
// "1,2345"; 5 digits: 1.5 -> "1,50", 1.234 -> "1,234").
class TEditFloat : public TEditReal {
    Q_OBJECT
    Q_PROPERTY(int DecimalDigits READ DecimalDigits WRITE setDecimalDigits)
public:
    explicit TEditFloat(QWidget* parent = nullptr);

    int DecimalDigits() const { return m_decimalDigits; }
    // Takes effect on the next leave or setValue(); a negative count is taken as 0.
    void setDecimalDigits(int digits);

protected:
    int shownDecimals() const override { return m_decimalDigits; }
    QString formatted(double value) const override;

private:
    int m_decimalDigits = 2;
};

// A tax number (AFM). Leaving with a number that fails IsValidAFM marks the field red with white
// bold text and the tooltip "Το ΑΦΜ που δώσατε δεν είναι σωστό"; the text stays as typed and the
// focus moves on. Entering a marked field, leaving it with a valid (or empty) number, or a text
// set in code while the field has no focus (the next record) restores the look (palette, font,
// tooltip) the field had when it was last entered unmarked. Leaving drops blanks around the text
// (a pasted spreadsheet cell ends in a line break) before the test.
class TEditAFM : public QxEdit {
    Q_OBJECT
public:
    explicit TEditAFM(QWidget* parent = nullptr);

    static QString invalidHint();
    // Whether the field is marked as holding an invalid tax number.
    bool isMarked() const { return m_marked; }

protected:
    void textWasChanged() override;
    void enterField() override;
    void exitField() override;

private:
    void keepLook();
    void restoreLook();
    void markInvalid();

    bool m_marked = false;
    QPalette m_palette;
    QFont m_font;
    bool m_ownPalette = false;
    bool m_ownFont = false;
    QString m_toolTip;
};

// A date typed through the mask "dd/mm/20yy": day and month of one or two digits (a blank
// position shows "_"), the fixed "20" and two year digits. With setFullYear(true) the mask is
// "dd/mm/yyyy" with four free year digits, for dates before 2000 (birth, incorporation dates).
// Every date field reads its digits alike: eight digits give the year as typed ("16032024" is
// 16/03/2024 in both masks); six digits give a year of 20yy in the document mask (its fixed
// "20": "160380" is 16/03/2080) and, in the full-year mask, the year of the hundred years from 80
// before the current year to 19 after it that the two digits name (yearOfTwoDigits: in 2026
// "160380" is 16/03/1980, "311230" 31/12/2030). The full-year mask takes a year of four digits
// from 1900 to 2099 and refuses any other by name, as the document mask's paste refuses a year
// outside 2000 to 2099; left, it shows the four digits of the year it took.
// A paste (Ctrl+V, Shift+Insert, the menu's Paste, the middle button, a drop) replaces the whole
// field, whatever the caret or the selection, and is read as one date (readPastedDate: "16-03-2024",
// "16.03.2024", " 16/03/2024 ", "2024-03-16", "160324", "16032024"; two year digits as six typed
// digits are read), shown as "dd/mm/yyyy" and taken on leaving as a typed date is. A text that is
// no date, a date that does not exist, or one whose year the field does not take is shown as pasted,
// the mask set aside (showsPastedText), so that nothing of it is lost or read as another date;
// leaving refuses it, naming it as pasted (pastedDateRefusal), as a typed slip is refused, until
// the clerk mends it in place (read as a paste is), types over it whole (through the mask again),
// empties it or pastes again. setDateStr puts the mask back (unless it is given a text of no date
// form, below).
// Undo gives back what the field held, never an empty field it did not hold: Ctrl+Z (and the
// «Αναίρεση» of the field's own menu) takes back the keys typed as a line edit does and each
// paste, taken or refused, one step at a time back to what the field held first, each with the
// mask it had (a pasted text typed over whole is one such step); Ctrl+Y and Ctrl+Shift+Z (and
// «Ακύρωση αναίρεσης») do them again, on every desktop, whichever of the two its own keys name.
// A record the window shows (setDateStr, setShownDate, setFullYear) starts the history anew.
// A record's date is shown as it stands and kept while the clerk does not change it: the date
// a window gives the field (setDateStr, setShownDate) is shown whatever the reading says of it, a
// year the field does not take («16/03/0024», «16/03/1899») or a day that does not exist
// («31/02/2024») in the mask, a text of no date form («16/3/24», a damaged cell) as it stands, the
// mask set aside as for a pasted text. While the field shows it unchanged (untouched: nothing
// typed, pasted or emptied, or all of it undone), leaving the field refuses nothing and keeps it
// (DateStr is the date given, exactly), and shownDateToKeep gives it to the save and the printout
// as given, so that a save stores what the window shows and a printout prints it. Changed by the
// clerk, the field reads what it holds as always, a year or a day it refuses refused by name. A
// window that cannot keep a record's date its field refuses (a fiscal year, whose months are made
// from its dates) refuses its save instead, by the field's own message with the focus there
// (refuseUnreadable).
// Leaving normalises the text: a complete, real date is shown as "dd/mm/yyyy" ("5_/3_/2024" ->
// "05/03/2024") and DateStr becomes "yyyy/mm/dd"; a field with no digit typed (the document
// mask's fixed "20" alone is none) is emptied, DateStr too. An impossible or incomplete date is
// refused as a number edit refuses a text that is no number: the field says so, naming what was
// typed (dateRefusal), keeps the text, takes the focus back (refuseLeaving) and emits no exited();
// DateStr keeps the date it had, so no command runs on a date the clerk did not type and a stored
// date is never emptied by a slip. (A read-only field refuses nothing: what it shows untouched is
// kept, anything else it holds is read as before.)
// DateStr is set only on leaving and by setDateStr() / setShownDate().
// Entering a field that holds a date, other than by a mouse click, selects it, so that typing
// replaces the whole date; an empty one is typed from its first position (the rule of every field,
// below). A four-digit year typed into the two-digit mask ("05032024") is read
// as such: digits typed after a complete year "20" replace it. Typed after a click in the middle
// of the mask, the digits go to its first empty position, as in every masked edit (below).
class TMaskEditDate : public QxEdit {
    Q_OBJECT
public:
    explicit TMaskEditDate(QWidget* parent = nullptr);

    // The date in the stored form "yyyy/mm/dd", or empty; while the field shows untouched a
    // record's date the reading refuses, that date exactly as it was given.
    QString DateStr() const { return m_dateStr; }
    // A record's date in the stored form: kept unchanged as DateStr; "yyyy/mm/dd" of digits shown
    // as "dd/mm/yyyy" in the mask, an empty text as the empty mask, and any other text as it
    // stands, the mask set aside (see above). A date whose year the two-digit mask cannot show
    // (not 20yy) switches the field to the full-year mask rather than show a wrong year.
    void setDateStr(const QString& date);
    // A record's date in the shown form "dd/mm/yyyy" (a company's dates, a return's): shown as it
    // stands, as setDateStr shows a stored one; DateStr is its stored form ("yyyy/mm/dd" of
    // digits turned round, any other text as it stands).
    void setShownDate(const QString& shown);
    // The date a save stores and a printout prints, in the shown form: while the field is
    // untouched, the record's date as the window gave it (setShownDate's text, or setDateStr's
    // turned round), whatever the reading says of it; else the date the field reads (shownDate).
    QString shownDateToKeep() const;
    // The same in the stored form: while the field is untouched, DateStr as it was given (setDateStr's
    // text, or setShownDate's turned round); else the stored form of the date the field reads, also
    // before it was left (empty when it reads none).
    QString DateStrToKeep() const;
    // Whether the field still shows what the window last gave it (setDateStr, setShownDate,
    // setFullYear): nothing typed, pasted or emptied since, or all of it undone.
    bool untouched() const;
    // Whether the field shows, untouched, a record's date its reading refuses: a window's own exit
    // check, which would read the text as typed, leaves it standing as it is.
    bool showsUnreadableGiven() const { return untouched() && !shownRefusal().isEmpty(); }
    // The message that refuses what the field shows, as leaving the field refuses a text typed or
    // pasted (naming it), or empty when it is a date the field takes or nothing. A record's text of
    // no date form shown untouched is refused too (unformedDateRefusal), though a paste of it would
    // be read as a date: it is no date of the record's.
    QString shownRefusal() const;
    // For a window that cannot keep a record's date its field refuses: when the field shows one
    // (shownRefusal), says so through the dialog service and puts the focus in the field, its text
    // selected (refuseLeaving), and answers true: the save does not go ahead. A field the clerk
    // cannot change (disabled or read-only) refuses nothing: its date stands.
    bool refuseUnreadable();

    bool fullYear() const { return m_fullYear; }
    // Four free year digits (true) or the fixed "20" (false, the default). Shows DateStr again.
    void setFullYear(bool on);

    // "dd/mm/yyyy" of the text (positions as shown, blanks or "_" for empty positions), or empty
    // when the day, the month or the 4-digit year is missing or the date does not exist. With
    // fullYear (the full-year mask's reading, readTypedDate), a year of two digits followed by
    // blanks is one of the hundred years around the current year, and one of four digits outside
    // 1900 to 2099 is no date.
    static QString normalized(const QString& shown, bool fullYear = false);
    // The message that refuses the text (shown as above) as a date, naming what was typed without
    // the mask's blanks: «Η ημερομηνία 31/02/2020 δεν υπάρχει.» or, for a date not typed whole,
    // «Η ημερομηνία «10/05» δεν είναι πλήρης: …»; empty when the text is a date or holds no digit
    // typed (the document mask's fixed "20" alone is none).
    static QString dateRefusal(const QString& shown, bool fullYear = false);
    // The text shown as this field reads it: "dd/mm/yyyy", or empty (no date, or one it refuses).
    QString shownDate() const;
    // Whether the field shows a pasted text that is no date it takes, as pasted (see above).
    bool showsPastedText() const { return m_pasteShown; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void exitField() override;

private:
    // The record's date given in both forms: kept as DateStr, shown as it stands.
    void give(const QString& stored, const QString& shown);
    // Shows the date given (m_givenShown) as it stands, and notes what the field then shows.
    void showGiven();
    // The field's mask, of the full year or of the fixed "20".
    const QString& mask() const;
    // The mask again, in place of a pasted text shown as pasted.
    void maskAgain();
    // The text of a paste, a drop or the desktop's selection: it replaces what the field holds.
    void takePaste(const QString& clipboard);

    // What the field shows, as an undo gives it back: the text (a masked one with its blanks) and
    // whether it is a pasted text shown as pasted.
    struct Held {
        QString text;
        bool pasteShown = false;
        bool operator==(const Held&) const = default;
    };
    Held held() const;
    // Shows what it held again, the mask as it was, the whole text selected.
    void showHeld(const Held& h);
    // What the line edit's own history (the keys typed since the last step) passes through back
    // to its start, the oldest first; the field is left as it stands.
    QList<Held> typedSteps();
    // What the line edit's own history would do again from here (the keys undone since), the first
    // to be done again first; the field is left as it stands.
    QList<Held> typedRedoSteps();
    // A step the line edit's own history cannot take back (a paste; the mask put back under a
    // typed key): the states typed before it and what the field held just before it are kept,
    // and the line edit's history starts after it.
    void stepTaken(QList<Held> typed, const Held& before);
    void undoStep();
    void redoStep();
    void forgetSteps();
    bool canUndo() const;
    bool canRedo() const;

    QString m_dateStr;
    QString m_givenStored;  // the record's date the window gave, in the stored form
    QString m_givenShown;   // ... and in the shown form (any other text as it stands in both)
    bool m_fullYear = false;
    bool m_pasteShown = false;  // a pasted text that is no date shown as pasted, the mask set aside
    QList<Held> m_undoSteps;    // what the field held before each step, the latest last
    QList<Held> m_redoSteps;    // what each step undone had left, the latest undone last
    Held m_givenHeld;           // what the field showed for the date given
};

// The field being typed in: the focused editable line edit or spin box (a QxEdit only once
// entered), unless it was left by leaveTypingField and nothing was typed in it since; or none.
QWidget* typingField();
// Leaves the field being typed in as Tab would, before a command runs (see the top of this
// file): its exit work runs, then the focus returns to it (to the item view, for a cell's editor)
// unless that work moved the focus elsewhere. False when the exit work refused the value, the
// focus being back in the field: the command must not run. True when no field is being typed in.
// The main window's command dispatch calls it, so a command triggered in code waits for it too.
bool leaveTypingField();

// The window now shows another record (the next one after a save, a stored one brought up): each
// of its fields is visited anew. A field of it left by leaveTypingField, whose exit work ran for
// the record before, is no longer taken as left: its exit work runs as the focus leaves it, for
// what it holds now. The field of the window that keeps the focus through the reset is entered
// anew too: its whole text selected, so what the clerk types next replaces it. (What a window
// remembers of its own fields on entry it takes again itself.)
void startNewVisit(const QWidget* window);

// The message that refuses a field's text that is no number ("Το «12a,5» δεν είναι αριθμός.").
QString notANumber(const QString& text);

// The field's exit work put back what it held (a typed code of nobody), having told the clerk
// why: a command that left the field (leaveTypingField, a click on a button that took the focus)
// does not run, and the focus is back in the field, its text selected. Tab, Enter and a click on
// another field go on with the value put back.
void valuePutBack(QWidget* field);

// The field's exit work changed what the window shows beyond the field (the lines emptied by a new
// type, or by a date or counterparty of other VAT rates): as valuePutBack, a command that left the
// field does not run, and the focus is back in the field, its text selected, whatever took it (a
// key, the toolbar, a click on any button); the clerk sees the window as it now stands and runs
// the command again, seeing it. Tab, Enter and a click on another field go on.
void windowChanged(QWidget* field);

// The clerk chose to leave the window filing nothing (a question saying so answered Yes): what is
// being typed in it is dropped as it stands, its field runs no exit work (and says no refusal) as
// the window closes.
void dropTyping(const QWidget* window);

// Marks a command as closing its window or the program (an action, or a button): the field being
// typed in is not left before it runs (the window's close leaves it, and a refusal does not stop
// the close: see the top of this file). A command connected to the close of its window needs no
// mark.
void setClosesWindow(QObject* command);
// Whether the command closes its window or the program: marked so; a QDialogButtonBox's button of
// the reject role; a button whose clicked(), or an action whose triggered(), is connected to
// QDialog::reject() or QWidget::close() of a widget it stands in (its dialog, its form, the MDI
// window of the form, the main window); a tool button whose action is one of these.
bool closesWindow(const QObject* command);
// Whether a focus-out is the clerk leaving the field, so that a window's own exit check of it
// runs: not the window losing its activation (a message, another program) or a popup, and not
// a click on a closing command (the window goes, filing nothing).
bool leavesField(const QFocusEvent* event);

// The refusal of a field's exit check (the work run as the focus leaves it): the field keeps the
// focus, and what was typed. Made while the focus is moving (from the exit work), it never moves the
// focus from inside that move: the focus comes back to the field once the move has ended (queued),
// and the widget the move went to is passed over meanwhile (it is not entered, and no exit work of
// its own runs when the focus leaves it again), so no exit re-enters another, whatever the dialog
// service. Made when no move is under way (a command checking the field), the focus goes to the
// field at once. Every exit check refuses through it; leaveTypingField sees the refusal.
void refuseLeaving(QWidget* field);

// The check of an amount a field's exit work derives from what the field holds (a value from a
// quantity, a VAT from a rate) before it shows it: within the program's amount limit
// (withinAmountLimit), true. Beyond it the field is refused as one holding a number beyond the limit
// is: it says so («<what> (400.000.000.000,00) ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα
// (99.999.999.999,99).»), keeps what was typed and takes the focus back (refuseLeaving), so that
// no command that left it runs, a save above all; false, and the exit work stops there, changing
// nothing. A window whose exit work runs only when the value changed runs it again on the next
// leaving of a field so refused, though the value is the same.
bool derivedWithinLimit(QWidget* field, double amount, const QString& what);

// Makes the button the picker of the field (its «...»): it takes no focus (the field is its focus
// proxy; the field's F3 is the keyboard's way to it), and a press on it is part of the field, as
// F3 in the field is: the field is not left first (its exit work does not run on the partly typed
// text, which the picker gets), and the focus stays in the field. With f3Opens, for a field that
// has no F3 of its own, F3 in the field presses the button.
void setPickerOf(QAbstractButton* button, QWidget* field, bool f3Opens = false);
// The field whose picker the button is, or none.
QWidget* pickerField(const QWidget* button);

// The "Να περιληφθούν κινήσεις από : … Έως :" row of the statement windows: two date edits named
// edStartDate and edEndDate beside their captions, in a grid the caller adds to its layout.
struct DateRangeRow {
    QGridLayout* layout = nullptr;
    TMaskEditDate* start = nullptr;
    TMaskEditDate* end = nullptr;
    QLabel* fromLabel = nullptr;
    QLabel* toLabel = nullptr;
};
DateRangeRow makeDateRangeRow();

}  // namespace vlt
