#pragma once
// The work on companies without windows: creating one, opening it into the session, switching
// its fiscal year, closing and deleting it, and the book category of the open company. The
// windows (TfiCreateComp, TfiIndexCompany, TfiSelectXrisi) gather the input and call these.
//
// Every routine works on Session::current() and its data module. Storage failures pass to the
// caller as DbError, whose message can be shown as it stands.
#include <QString>

namespace vlt {

class Table;
struct EdraRec;

// ---- Messages of the company windows.
QString noAfmMessage();                            // empty tax number
QString wrongAfmMessage();                         // not a valid tax number
QString noCompanyNameMessage();                    // empty name
QString companyExistsMessage(const QString& afm);  // a company with the tax number exists
QString deleteCompanyQuestion();                   // first question before a deletion
QString deleteCompanyWarning();                    // second question
QString companyDeletedMessage();                   // after a deletion

// A company's tax number names its folder: exactly nine digits that pass the check-digit test.
bool isCompanyAfm(const QString& afm);
// Whether a stored tax number can name a folder below "Data/" (not empty, no path).
bool isCompanyFolderName(const QString& afm);

// The first objection to creating a company with the tax number and name (in the order: no tax
// number, a wrong one, no name, a company with that tax number exists), or an empty text.
QString newCompanyProblem(const QString& afm, const QString& name);

// Creates the company: its folder "Data/<AFM>" with every company table, the Comps row (owned by
// the signed-in user) and the company's Edra row, both in one transaction. An old folder of that
// tax number that no Comps row names (a deleted company) is first moved aside to
// "Data/<AFM>.deleted-<yyyyMMddHHmmss>", so the new company starts from a fresh folder. The
// company becomes the current one without a fiscal year, its tables bound; this station takes its
// lock (stationId) and the counting of the user's work starts on it. On failure no Comps row is
// left and no company is current. Company components must be closed.
void createCompany(const QString& afm, const QString& name, const QString& stationId);

// Opens the company into the session: completes its folder with any missing company table,
// binds the company tables, loads its Edra row, and makes its last fiscal year (the highest AA)
// the active one with its finalisation dates, period count and prorata; a company without a
// fiscal year opens with CurrentXrisiCode 0 and empty year fields. Starts the counting of the
// user's work on it. Returns the company's book category (see companyBookCategory).
// On failure (a folder without its tables, a company without its Edra row) no company is
// current and the DbError passes on. Company components must be closed.
int openCompany(const QString& afm, const QString& compName);

// Makes the fiscal year under the cursor of xrisi (the component tblXrisi) the active one:
// year fields, tables bound to its folder, finalisation dates and period count. Closes the
// fiscal-year components (tblXrisi, tblXrisiPer, ...) on its way. On failure the previous year
// stays active and the DbError passes on.
void switchFiscalYear(Table& xrisi);

// Empties the active fiscal year's fields of a company record (no fiscal year is active).
void clearYearFields(EdraRec& c);

// Closes the open company: removes its lock file when it names this station (stationId), empties AFM, CompanyName and LastNameA (the
// year fields stay), gives back the memory kept for later computations, and adds the counted work to UserTime; the counted minutes and documents
// then start again from 0, so they are never added twice. A DbError of the usage record passes
// on after the company is closed.
void closeCompany(const QString& stationId);

// Deletes the Comps row under the cursor of comps. The company folder stays on disk and its
// UserTime rows remain.
void deleteCurrentCompany(Table& comps);
// Writes the new name into CompName of the Comps row under the cursor of comps.
void renameCurrentCompany(Table& comps, const QString& name);

// The book category of the open company from the categories that occur among the head office
// (Edra.Code019) and the branches of the active year (Ypokat.BookType): 1 when category 1 occurs
// and 2 does not, 3 when both occur, 2 otherwise.
int companyBookCategory(bool category1, bool category2);

}  // namespace vlt
