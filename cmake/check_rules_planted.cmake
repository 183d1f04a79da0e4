# The house rules' check proves itself (HouseRulesCatchPlantedFaults): a small tree of sources is
# planted with faults of each of the three rules beside look-alikes that break none (Qt's own
# open, close, rename and remove, the tables' names in comments and longer names, a function of
# exactly 150 lines, a long table, a long function of a window or in a class body, the allowed
# files and statements), cmake/check_rules.cmake runs over it with lists of its own, and it must
# fail naming the planted faults, each by file and line, and nothing else: among them a whole-year
# read beside an allowed look-up, entries of the lists that match nothing, a computation that
# includes a window header (through another header) and holds a long function, a long function
# in the imports.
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

# Rule 2 by statement: a look-up allowed by its statement, and a whole-year read of the same file
# (line 12), which is not; an allowed statement that is no longer there and an allowed writer
# that names neither table (stale entries).
plant(src/books/PlantedBook.cpp [==[
// Planted: a one-row look-up allowed by its statement, and a whole-year read beside it.
namespace vlt::books {

qint64 lastLine(Database& db) {
    return db.scalar(QStringLiteral("SELECT MAX(rowid) FROM %1")
                         .arg(db.qualified(Scope::Year, QStringLiteral("Kiniseis"))))
        .toLongLong();
}

QList<QVariantList> wholeYear(Database& db) {
    return db.select(QStringLiteral("SELECT AA, ParDate, KathariAxia FROM %1 ORDER BY ParDate")
                         .arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))));
}

}  // namespace vlt::books
]==])
plant(src/maintenance/PlantedWriter.cpp [==[
// Planted: a writer allowed to name "Parastat" that names it only in a comment.
int written() { return 0; }
]==])

# Rule 3, windows: a computation that includes a window header through a header of commands
# (line 3) and so is measured (its function at line 7 is too long); the window side listed as
# such includes the same header; a listed window side that includes none (a stale entry); a long
# function in the imports (line 4).
planted_function(hidden_long "int statementRows() {" 160)
plant(src/vat/PlantedChooser.h "#pragma once\n#include <QDialog>\n")
plant(src/vat/PlantedCommands.h "#pragma once\n#include \"vat/PlantedChooser.h\"\n\nbool opensOlder(const QString& start);\n")
plant(src/vat/PlantedStatements.cpp "// Planted: a computation that includes a window header for one plain routine.
#include \"vat/PeriodFigures.h\"
#include \"vat/PlantedCommands.h\"

namespace vlt::vat {

${hidden_long}
}  // namespace vlt::vat
")
plant(src/vat/PlantedHooks.cpp "// Planted: the window side, listed as such.
#include \"vat/PlantedCommands.h\"

void registerPlanted() {}
")
plant(src/vat/PlantedStaleHooks.cpp "// Planted: listed as window side, includes no window header.
#include \"vat/PeriodFigures.h\"
")
planted_function(import_long "bool importPlanted() {" 151)
plant(src/import/PlantedImport.cpp "// Planted: a long function in the imports.
namespace vlt::import {

${import_long}
}  // namespace vlt::import
")

# The lists the check runs with over the planted tree.
file(WRITE "${WORK_DIR}/rules_lists.cmake" [==[
set(documents_sql_reader src/core/PeriodReader.cpp)
set(documents_sql_writers src/maintenance/PlantedWriter.cpp)
set(documents_sql_schema "")
set(documents_sql_statements
    "src/books/PlantedBook.cpp|SELECT MAX(rowid) FROM %1"
    "src/books/PlantedBook.cpp|SELECT MIN(ParDate) FROM %1 WHERE AA = ?")
set(window_side_sources src/vat/PlantedHooks.cpp src/vat/PlantedStaleHooks.cpp)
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

set(expected
    "src/books/PlantedSystemCalls.cpp:3: [system call]"
    "src/books/PlantedSystemCalls.cpp:4: [system call]"
    "src/books/PlantedSystemCalls.cpp:18: [system call]"
    "src/books/PlantedSystemCalls.cpp:20: [system call]"
    "src/books/PlantedSystemCalls.cpp:22: [system call]"
    "src/books/PlantedSystemCalls.cpp:24: [system call]"
    "src/statements/PlantedLengths.cpp:162: [long function]"
    "src/statements/PlantedLengths.cpp:314: [long function]"
    "src/vat/PlantedDocumentsSql.cpp:10: [documents SQL]"
    "src/vat/PlantedDocumentsSql.cpp:14: [documents SQL]"
    "src/books/PlantedBook.cpp:12: [documents SQL]"
    "src/books/PlantedBook.cpp:0: [stale allow entry]"
    "src/maintenance/PlantedWriter.cpp:0: [stale allow entry]"
    "src/vat/PlantedStaleHooks.cpp:0: [stale allow entry]"
    "src/vat/PlantedStatements.cpp:3: [window header]"
    "src/vat/PlantedStatements.cpp:7: [long function]"
    "src/import/PlantedImport.cpp:4: [long function]")

execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${WORK_DIR} -DRULES_LISTS=${WORK_DIR}/rules_lists.cmake -P "${CHECK}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REGEX MATCHALL "src/[^:\n]+:[0-9]+: \\[[a-z A-Z]+\\]" found "${output}")
list(SORT found)
list(SORT expected)
set(problems "")
if(result EQUAL 0)
  string(APPEND problems "  the check passed a tree with faults\n")
endif()
foreach(fault IN LISTS expected)
  if(NOT fault IN_LIST found)
    string(APPEND problems "  not named: ${fault}\n")
  endif()
endforeach()
foreach(fault IN LISTS found)
  if(NOT fault IN_LIST expected)
    string(APPEND problems "  named though no fault: ${fault}\n")
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "The house rules' check missed its planted faults:\n${problems}Its output:\n${output}")
endif()
list(LENGTH expected count)
message(STATUS "The house rules' check names its ${count} planted faults and nothing else")
