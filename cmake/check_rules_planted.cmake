# The house rules' check proves itself (HouseRulesCatchPlantedFaults): a small tree of sources is
# planted with faults of each of the three rules beside look-alikes that break none (Qt's own
# open, close, rename and remove, the tables' names in comments and longer names, a function of
# exactly 150 lines, a long table, a long function of a window or in a class body, the allowed
# files and statements), cmake/check_rules.cmake runs over it with lists of its own, and it must
# fail naming the planted faults, each by file and line as often as planted, and nothing else:
# among them a look-up on the line after an allowed statement and one in the body of a lambda
# passed to an allowed statement, entries of the lists that match nothing or more than one
# statement, widget headers reached from computations directly, through a header and through a
# platform header, a header of a writer folder that is neither a "Tfi" window nor listed, long
# functions in the imports, a writer folder, a store and a listed window.
#   cmake -DCHECK=<checkout>/cmake/check_rules.cmake -DWORK_DIR=<folder to plant in> -P cmake/check_rules_planted.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT CHECK OR NOT WORK_DIR)
  message(FATAL_ERROR "check_rules_planted.cmake needs -DCHECK=... and -DWORK_DIR=...")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")

function(plant rel text)
  file(WRITE "${WORK_DIR}/${rel}" "${text}")
endfunction()

# A function of `lines` lines, from its signature line to its closing brace; a body line holds
# braces and quotes inside literals, which open and close nothing.
function(planted_function out signature lines)
  set(text "${signature}\n    int n = 0;\n    QString s = QStringLiteral(\"}{\");\n    char c = '}';\n")
  string(REGEX MATCHALL "\n" breaks "${signature}")
  list(LENGTH breaks signature_breaks)
  math(EXPR last "${lines} - 3 - ${signature_breaks}")
  foreach(i RANGE 3 ${last})
    string(APPEND text "    n += ${i};\n")
  endforeach()
  string(APPEND text "}\n")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Rule 1: calls to the operating system outside src/platform (lines 3, 4, 18, 20, 22, 24), and
# Qt's calls of the same names, which pass.
plant(src/books/PlantedSystemCalls.cpp [==[
// Planted: calls to the operating system outside platform, and Qt's look-alikes beside them.
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace vlt::books {

bool keep(QFile& file, const QString& to) {
    // Not calls to the system: Qt's own, a comment naming ::rename(a, b) or fsync(fd), a text.
    if (!file.open(QIODevice::ReadOnly)) return false;
    file.close();
    const QString text = QStringLiteral("::unlink(path) and fsync(fd)");
    std::vector<int> v{1, 2, 3};
    v.erase(std::remove(v.begin(), v.end(), 2), v.end());
    return QFile::rename(file.fileName(), to) && QDir().remove(text) && file.remove();
}

void flush(int fd) { ::fsync(fd); }

bool move(const char* from, const char* to) { return std::rename(from, to) == 0; }

bool held(int fd) { return flock(fd, 2) == 0; }

bool root() { return ::geteuid() == 0; }

}  // namespace vlt::books
]==])
plant(src/platform/PlantedFiles.cpp [==[
// The same calls in platform: allowed.
#include <unistd.h>

bool flush(int fd) { return ::fsync(fd) == 0; }
bool root() { return ::geteuid() == 0; }
]==])

# Rule 2: the documents and lines tables named outside the allowed files (lines 10 and 14); the
# reader names them freely.
plant(src/vat/PlantedDocumentsSql.cpp [==[
// Planted: SQL over the documents and lines tables outside the files allowed to hold it.
namespace vlt::vat {

// Not the tables: a comment naming "Parastat", the counter "KiniseisNbr", the component
// "tblParastat", the file "Parastatiko.Pdf".
const char* const kNotTables[] = {"KiniseisNbr", "tblParastat", "Parastatiko.Pdf"};

QString firstDate(Database& db) {
    return db.scalar(QStringLiteral("SELECT MIN(ParDate) FROM %1")
                         .arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))))
        .toString();
}

const char* const kLines = "INSERT INTO %1.Kiniseis (ParAA) VALUES (?)";  // "Parastat" in a comment

}  // namespace vlt::vat
]==])
plant(src/core/PeriodReader.cpp [==[
QString documents(Database& db) { return db.qualified(Scope::Year, QStringLiteral("Parastat")); }
QString lines(Database& db) { return db.qualified(Scope::Year, QStringLiteral("Kiniseis")); }
]==])

# Rule 2 by statement. Allowed by their entries: a look-up of one line (line 5), and one whose
# statement spans lines, with a list of values and a lambda among its arguments, naming the table
# four lines after the entry's text (line 22). Not allowed: the statement on the line after an
# allowed one (line 6), a whole-year read (line 13), a look-up in the lambda's body, which is a
# statement of its own (line 26). Stale entries: the function's signature (no statement), a
# statement that is no longer there, a writer that names neither table; an entry that holds two
# statements is loose.
plant(src/books/PlantedBook.cpp [==[
// Planted: one-row look-ups allowed by their statements, and what stands beside them.
namespace vlt::books {

qint64 lastLine(Database& db) {
    const qint64 last = db.scalar(QStringLiteral("SELECT MAX(rowid) FROM %1").arg(db.qualified(Scope::Year, QStringLiteral("Kiniseis")))).toLongLong();
    const QString documents = db.qualified(Scope::Year, QStringLiteral("Parastat"));
    return last + db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(documents)).toLongLong();
}

QList<QVariantList> wholeYear(Database& db) {
    return db.select(QStringLiteral("SELECT AA, ParDate, KathariAxia FROM %1 ORDER BY ParDate")
                         .arg(db.qualified(Scope::Year,
                                           QStringLiteral("Parastat"))));
}

QString firstDate(Database& db, int branch) {
    QString first;
    db.forEach(QStringLiteral("SELECT MIN(ParDate) FROM %1 "
                              "WHERE CompYpokCode = ? "
                              "AND ParDate > ''")
                   .arg(db.qualified(Scope::Year,
                                     QStringLiteral("Parastat"))),
               {branch}, [&](const Row& r) {
                   first = r.text(0);
                   return db.scalar(QStringLiteral("SELECT 1 FROM %1")
                                        .arg(db.qualified(Scope::Year, QStringLiteral("Kiniseis")))).isNull();
               });
    return first;
}

}  // namespace vlt::books
]==])
plant(src/books/PlantedTwice.cpp [==[
// Planted: two statements that one entry holds.
QString documents(Database& db) { return db.qualified(Scope::Year, QStringLiteral("Parastat")); }
QString documentsAgain(Database& db) { return db.qualified(Scope::Year, QStringLiteral("Parastat")); }
]==])
plant(src/maintenance/PlantedWriter.cpp [==[
// Planted: a writer allowed to name "Parastat" that names it only in a comment.
int written() { return 0; }
]==])

# Rule 3, widget headers. In the computations: <QMessageBox> named (PlantedStatements.cpp line
# 4), a window header reached through a header of commands (line 3), a grid reached through a
# platform header (PlantedShared.cpp line 2), where the plain platform service beside it passes;
# in a writer folder, a header that is neither a "Tfi" window nor listed and names a widget header
# (PlantedEntryParts.h line 2). The header of commands (listed) and the hooks (listed, which
# include it) pass, and so do the "Tfi" windows. Stale window entries: one that reaches no widget header, a
# "Tfi" window, one outside the folders checked, one that is not there.
plant(src/vat/TfiPlantedChooser.h "#pragma once\n#include <QDialog>\n")
plant(src/vat/PlantedCommands.h "#pragma once\n#include \"vat/TfiPlantedChooser.h\"\n\nbool opensOlder(const QString& start);\n")
plant(src/platform/PlantedGrid.h "#pragma once\n#include <QTableView>\n")
plant(src/platform/PlantedWait.h "#pragma once\n#include <QApplication>\n")
planted_function(hidden_long "int statementRows() {" 160)
plant(src/vat/PlantedStatements.cpp "// Planted: a computation that reaches widget headers, and a long function.
#include \"vat/PeriodFigures.h\"
#include \"vat/PlantedCommands.h\"
#include <QMessageBox>

namespace vlt::vat {

${hidden_long}
}  // namespace vlt::vat
")
plant(src/core/PlantedShared.cpp "// Planted: a shared routine that reaches a grid through a platform header.
#include \"platform/PlantedGrid.h\"
#include \"platform/PlantedWait.h\"

int sharedRoutine() { return 1; }
")
plant(src/documents/entry/PlantedEntryParts.h "#pragma once
#include <QLineEdit>
")
planted_function(hooks_long "void registerPlanted() {" 151)
plant(src/vat/PlantedHooks.cpp "// Planted: a window source, listed as such, measured all the same.
#include \"vat/PlantedCommands.h\"

${hooks_long}")
plant(src/vat/PlantedStaleHooks.cpp "// Planted: listed as a window, reaches no widget header.
#include \"vat/PeriodFigures.h\"
")
plant(src/vat/TfiPlantedListed.cpp "#include <QDialog>\n")
plant(src/portal/PlantedPortal.cpp "#include <QWidget>\n")

# Rule 3, lengths: a long function in the imports (line 4), in a writer folder (line 2), in a store
# matched by its name (line 2); a long function in a "Tfi" window of a writer folder and in a
# source of that folder's neighbour that no glob takes pass.
planted_function(import_long "bool importPlanted() {" 151)
plant(src/import/PlantedImport.cpp "// Planted: a long function in the imports.
namespace vlt::import {

${import_long}
}  // namespace vlt::import
")
planted_function(store_long "bool PlantedStore::save() {" 160)
plant(src/documents/entry/PlantedStore.cpp "// Planted: a long function in a writer.\n${store_long}")
planted_function(entry_window_long "void TfiPlantedEntry::build() {" 160)
plant(src/documents/entry/TfiPlantedEntry.cpp "#include <QDialog>\n${entry_window_long}")
planted_function(chart_store_long "bool savePlantedAccount() {" 151)
plant(src/reference/chart/PlantedChartStore.cpp "// Planted: a long function in a store.\n${chart_store_long}")
planted_function(chart_window_long "void buildPlantedChart() {" 160)
plant(src/reference/chart/PlantedChartCommands.cpp "#include <QWidget>\n${chart_window_long}")

# The lists the check runs with over the planted tree.
file(WRITE "${WORK_DIR}/rules_lists.cmake" [==[
set(documents_sql_reader src/core/PeriodReader.cpp)
set(documents_sql_writers src/maintenance/PlantedWriter.cpp)
set(documents_sql_schema "")
set(documents_sql_statements
    "src/books/PlantedBook.cpp|SELECT MAX(rowid) FROM %1"
    "src/books/PlantedBook.cpp|SELECT MIN(ParDate) FROM %1"
    "src/books/PlantedBook.cpp|qint64 lastLine("
    "src/books/PlantedTwice.cpp|return db.qualified(Scope::Year, QStringLiteral(\"Parastat\"))"
    "src/books/PlantedTwice.cpp|SELECT MIN(ParDate) FROM %1 WHERE AA = ?")
set(computation_folders src/books src/vat src/statements src/import)
set(writer_folders src/documents/entry src/maintenance)
set(computation_globs "src/core/*.cpp" "src/core/*.h" "src/reference/*/*Store.cpp")
set(plain_platform_headers src/platform/PlantedWait.h)
set(window_sources
    src/vat/PlantedCommands.h
    src/vat/PlantedHooks.cpp
    src/vat/PlantedStaleHooks.cpp
    src/vat/TfiPlantedListed.cpp
    src/portal/PlantedPortal.cpp
    src/vat/PlantedGone.cpp)
]==])

# Rule 3: functions over 150 lines in a computation (overTheLimit at line 162 and the constructor at
# line 314); a function of exactly 150 lines, one-line functions, declarations, a long table and a
# long function in a class body pass.
planted_function(at_the_limit "int atTheLimit() {" 150)
planted_function(over_the_limit "int overTheLimit() {" 151)
planted_function(constructor "Planted::Planted(int first,\n                 int second)\n    : m_first(first), m_second{second} {" 151)
set(table "const int kTable[] = {\n")
foreach(i RANGE 1 160)
  string(APPEND table "    ${i},\n")
endforeach()
string(APPEND table "};\n")
planted_function(in_class "    int inClass() {" 160)
plant(src/statements/PlantedLengths.cpp "// Planted: functions over 150 lines in a computation.
#include \"statements/PlantedLengths.h\"

namespace vlt::statements {

int one() { return 1; }
int declared(int n);
int declaredOnTwoLines(int n,
                       int m);

${at_the_limit}
${over_the_limit}
${constructor}
${table}
struct InClass {
${in_class}};

}  // namespace vlt::statements
")
planted_function(window_function "void TfiPlanted::build() {" 160)
plant(src/statements/TfiPlanted.h "#include <QDialog>\n")
plant(src/statements/TfiPlanted.cpp "#include \"statements/TfiPlanted.h\"\n\n${window_function}")

# Each fault once, by file, line and rule.
set(expected
    "src/books/PlantedSystemCalls.cpp:3: [system call]"
    "src/books/PlantedSystemCalls.cpp:4: [system call]"
    "src/books/PlantedSystemCalls.cpp:18: [system call]"
    "src/books/PlantedSystemCalls.cpp:20: [system call]"
    "src/books/PlantedSystemCalls.cpp:22: [system call]"
    "src/books/PlantedSystemCalls.cpp:24: [system call]"
    "src/vat/PlantedDocumentsSql.cpp:10: [documents SQL]"
    "src/vat/PlantedDocumentsSql.cpp:14: [documents SQL]"
    "src/books/PlantedBook.cpp:6: [documents SQL]"
    "src/books/PlantedBook.cpp:13: [documents SQL]"
    "src/books/PlantedBook.cpp:26: [documents SQL]"
    "src/books/PlantedBook.cpp:0: [stale allow entry]"
    "src/books/PlantedTwice.cpp:0: [loose allow entry]"
    "src/books/PlantedTwice.cpp:0: [stale allow entry]"
    "src/maintenance/PlantedWriter.cpp:0: [stale allow entry]"
    "src/vat/PlantedStatements.cpp:3: [widget header]"
    "src/vat/PlantedStatements.cpp:4: [widget header]"
    "src/vat/PlantedStatements.cpp:8: [long function]"
    "src/core/PlantedShared.cpp:2: [widget header]"
    "src/documents/entry/PlantedEntryParts.h:2: [widget header]"
    "src/vat/PlantedHooks.cpp:4: [long function]"
    "src/vat/PlantedStaleHooks.cpp:0: [stale allow entry]"
    "src/vat/TfiPlantedListed.cpp:0: [stale allow entry]"
    "src/portal/PlantedPortal.cpp:0: [stale allow entry]"
    "src/vat/PlantedGone.cpp:0: [stale allow entry]"
    "src/import/PlantedImport.cpp:4: [long function]"
    "src/documents/entry/PlantedStore.cpp:2: [long function]"
    "src/reference/chart/PlantedChartStore.cpp:2: [long function]"
    "src/statements/PlantedLengths.cpp:162: [long function]"
    "src/statements/PlantedLengths.cpp:314: [long function]")

execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${WORK_DIR} -DRULES_LISTS=${WORK_DIR}/rules_lists.cmake -P "${CHECK}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REGEX MATCHALL "src/[^:\n]+:[0-9]+: \\[[a-z A-Z]+\\]" found "${output}")
set(problems "")
if(result EQUAL 0)
  string(APPEND problems "  the check passed a tree with faults\n")
endif()
# Named as often as planted: each expected fault takes one of the faults found.
set(unmatched "${found}")
foreach(fault IN LISTS expected)
  list(FIND unmatched "${fault}" at)
  if(at EQUAL -1)
    string(APPEND problems "  not named: ${fault}\n")
  else()
    list(REMOVE_AT unmatched ${at})
  endif()
endforeach()
foreach(fault IN LISTS unmatched)
  string(APPEND problems "  named though no fault: ${fault}\n")
endforeach()
if(problems)
  message(FATAL_ERROR "The house rules' check missed its planted faults:\n${problems}Its output:\n${output}")
endif()
list(LENGTH expected count)
message(STATUS "The house rules' check names its ${count} planted faults and nothing else")
