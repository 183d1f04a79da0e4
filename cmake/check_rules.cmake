# Checks three rules of the architecture (shared ARCHITECTURE.md) over the sources of src/, as
# cmake/check_links.cmake checks the links. Run as a test (HouseRulesHold):
#   cmake -DSOURCE_DIR=<checkout> -P cmake/check_rules.cmake
# Every fault is named by file, line and rule, and the run fails on any; a clean run says so.
# -DLIST_COMPUTATIONS=ON also lists the sources measured by rule 3. cmake/check_rules_planted.cmake
# proves the check on a planted fault of each rule (HouseRulesCatchPlantedFaults).
#
# 1. "Calls to the operating system beyond Qt (memory mapping, file-system tricks, process
#    control) live in platform": outside src/platform no source includes a system header
#    (<unistd.h>, <fcntl.h>, <sys/...>, <dirent.h>, <signal.h>, <filesystem>, ...) or calls the
#    system itself: a call at global scope (::open(, ::close(, ::rename(, ::stat(, ...), a file
#    call of the C++ library (std::rename(, std::remove( of a file, std::system(,
#    std::filesystem::), or an unqualified call of a name only the system has (fsync(, statvfs(,
#    flock(, fcntl(, mmap(, geteuid(, fork(, exec...(, ioctl(, ...). Member calls (file.open(,
#    QFile::rename(, list.remove() are Qt's and pass.
# 2. "One reader of a period's documents and lines (core/PeriodReader) serves every computation
#    over a period or a year ...; a computation states its rules, not its own SQL over the
#    documents table": the documents table Parastat and the lines table Kiniseis are reached
#    through SQL whose text names them ("... FROM %1.Parastat", db.qualified(Scope::Year,
#    "Kiniseis"), a Table over "Parastat"), so a string literal naming either table as a whole word
#    appears only in the files listed below whole (the reader, the writers, the schema, the
#    upgrade) and, elsewhere, only in the statements listed one by one: an entry is a file and a
#    distinctive part of one statement, and allows that statement alone, from its start to its
#    ";" (or to the "{" or "}" that ends it), however many lines it spans, and nothing before or
#    after it.
# 3. "Computations read as their rules: no function over 150 lines in a computation" and "include
#    no widget header": in the folders of computations and of the table writers below (src/import
#    among them), every source is a computation unless it is a window, and a window is what the
#    lists say, never what a source includes: a source whose name begins with "Tfi", or one listed
#    in window_sources. A computation holds no function longer than 150 lines, counted from the
#    first line of its signature at column 0 to its closing brace at column 0 (top-level functions
#    and member functions defined outside their class are measured; those defined in a class body
#    are short by the style of the code), and reaches no widget header: it names none itself and
#    includes no header of src/ that names one or includes, directly or through other headers,
#    one that does. The listed window sources are measured all the same. Headers of platform count
#    as any other, except the services listed in plain_platform_headers, which a computation may
#    use without becoming a window (the wait cursor does nothing without a widget application).
# An entry of the lists that matches nothing (a file allowed whole that names neither table, a
# statement entry that allows no statement or more than one, a window source that reaches no
# widget header, is a "Tfi" source or lies outside the folders checked) is a fault too.
#
# Line comments and the contents of string literals are not taken for code (a comment may name
# ::rename( or "Parastat"); block comments are read as code.
cmake_minimum_required(VERSION 3.20)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_rules.cmake needs -DSOURCE_DIR=...")
endif()

# --- Rule 2: the files that may name the documents and lines tables ---------------------------
# The reader of a period's documents and lines, the keys it walks, and the naming of the damaged
# rows it leaves out.
set(documents_sql_reader
    src/core/PeriodReader.cpp
    src/core/DocumentKeys.cpp
    src/core/DamagedRows.cpp)
# The writers: documents and lines stored, numbered, finalised, deleted, imported, converted,
# mended.
set(documents_sql_writers
    src/core/SharedRecords.cpp
    src/documents/entry/DocumentStore.cpp
    src/documents/entry/DocumentRows.cpp
    src/documents/entry/DocumentDelete.cpp
    src/documents/finalisation/Finalisation.cpp
    src/documents/cashregisters/CashRegisters.cpp
    src/books/BookFinalisation.cpp
    src/import/DocumentImport.cpp
    src/maintenance/Metatropi.cpp
    src/maintenance/repair/MskkRepair.cpp)
# The schema and the data upgrade.
set(documents_sql_schema
    src/core/schema/RecordTables.cpp
    src/core/schema/Components.cpp
    src/maintenance/UpgradeRows.cpp
    src/maintenance/UpgradeSteps.cpp)
# Statements allowed one by one: "file|text", where the text is a distinctive part of the one
# statement that names the table (spaces and line breaks do not count; no ";" in the text). A
# document by its key, the first and last date, the span of the keys, whether a code is in use,
# the mark myDATA gave a document.
set(documents_sql_statements
    "src/core/companies/Branches.cpp|return fiscalYearHasRow(db, afm, xrisiCode, QStringLiteral(\"Parastat\")"
    "src/reference/chart/ChartStore.cpp|(lines && has(\"Kiniseis\"))"
    "src/reference/counterparties/Counterparties.cpp|if (!db.hasTable(schema, QStringLiteral(\"Parastat\")))"
    "src/reference/counterparties/Counterparties.cpp|SELECT 1 FROM %1.Parastat WHERE %2 LIMIT 1"
    "src/reference/doctypes/DocumentTypes.cpp|if (in(\"Parastat\", \"ParCatType\"))"
    "src/reference/doctypes/DocumentTypes.cpp|if (db.hasTable(y.schema, QStringLiteral(\"Parastat\"))"
    "src/reference/doctypes/DocumentTypes.cpp|anyRow(db, y.schema + QStringLiteral(\".Parastat\"), \"ParCatType\", key)"
    "src/books/BookComputation.cpp|SELECT CAST((SELECT MAX(rowid) FROM %1) AS REAL) - (SELECT MIN(rowid) FROM %1) + 1"
    "src/books/Journal.cpp|SELECT max(rowid) FROM %1\").arg(m_db.qualified(Scope::Year, QStringLiteral(\"Kiniseis\")))"
    "src/books/Journal.cpp|SELECT MIN(ParDate) FROM %1 WHERE %2"
    "src/vat/VatStatements.cpp|const QString parastat = vstTable(db, Scope::Year, \"Parastat\")"
    "src/vat/F1Computation.cpp|SELECT ParCatType, ParNbr FROM %1 WHERE AA = ?"
    "src/vat/F1Computation.cpp|SELECT LogCode FROM %1 WHERE ParAA = ? AND KinisiNbr = ?"
    "src/core/DocumentDates.h|SELECT ParDate FROM %1%2 ORDER BY ParDate"
    "src/documents/mydata/MyDataReadiness.cpp|UPDATE %1 SET InvoiceMark = ?, InvoiceUid = ? WHERE AA = ?")

# --- Rule 3: the computations -----------------------------------------------------------------
# Folders of computations.
set(computation_folders
    src/books src/vat src/e3 src/kepyo src/statements src/assets src/budget
    src/reference/ledger src/documents/mydata src/import)
# Folders of the table writers: documents stored, deleted and printed, cash and cash registers,
# movements, finalisation, conversion, upgrade, repair, backup and restore.
set(writer_folders
    src/documents/entry src/documents/cash src/documents/cashregisters src/documents/movements
    src/documents/finalisation src/maintenance)
# Sources checked by name: core's own top level (the reader, the shared look-ups and routines)
# and the stores of the other folders.
set(computation_globs
    "src/core/*.cpp" "src/core/*.h"
    "src/core/companies/*Store.cpp" "src/core/companies/*Store.h"
    "src/documents/*/*Store.cpp" "src/documents/*/*Store.h"
    "src/reference/*/*Store.cpp" "src/reference/*/*Store.h")
set(function_lines_limit 150)
# Platform services that hold a widget header behind a plain interface a computation may use.
set(plain_platform_headers
    src/platform/WaitCursor.h)
# The window side of the folders above besides the "Tfi" windows: menu commands and hooks that
# open windows or register their handlers with the main window, choosers, pickers and grids,
# printouts and page tables of the return forms, the windows' shared parts. Each may include
# widget headers; each is measured like a computation. Any other source there is a computation.
set(window_sources
    src/assets/AssetCommands.cpp
    src/assets/AssetDialogs.cpp
    src/assets/AssetDialogs.h
    src/assets/AssetStatements.cpp
    src/books/BookFinalisationCommands.cpp
    src/books/BookGridView.cpp
    src/books/BookGridView.h
    src/books/BookHooks.cpp
    src/books/BookWindowParts.cpp
    src/books/ErgoBookWindows.cpp
    src/books/ErgoBookWindows.h
    src/budget/B6Commands.cpp
    src/budget/BudgetCommands.cpp
    src/core/CommonWindows.cpp
    src/core/GridSort.cpp
    src/documents/cash/CashCommands.cpp
    src/documents/cash/CashReports.cpp
    src/documents/cash/CashWindowParts.cpp
    src/documents/cashregisters/CashRegisterCommands.cpp
    src/documents/cashregisters/CashRegisterPicker.cpp
    src/documents/entry/DocumentPrint.cpp
    src/documents/entry/EntryCommands.cpp
    src/documents/finalisation/FinalisationCommands.cpp
    src/documents/finalisation/FinalisationWindows.cpp
    src/documents/finalisation/FinalisationWindows.h
    src/documents/mydata/MyDataCommands.cpp
    src/e3/E3AmountEdit.cpp
    src/e3/E3AmountEdit.h
    src/e3/E3Hooks.cpp
    src/import/ImportHooks.cpp
    src/import/LayoutEditors.cpp
    src/import/LayoutEditors.h
    src/import/TemplatePickers.cpp
    src/import/TemplatePickers.h
    src/kepyo/KepyoHooks.cpp
    src/kepyo/forms/FormsHooks.cpp
    src/kepyo/forms/RegistryForm.cpp
    src/kepyo/forms/RegistryForm.h
    src/kepyo/forms/RegistryForms.cpp
    src/kepyo/forms/RegistryForms.h
    src/kepyo/forms/ReplicaPage.cpp
    src/kepyo/forms/ReplicaPage.h
    src/kepyo/forms/WithheldTaxWindows.cpp
    src/kepyo/forms/WithheldTaxWindows.h
    src/kepyo/legacy/ExportFolder.cpp
    src/maintenance/DownloadStatus.cpp
    src/maintenance/MaintenanceHooks.cpp
    src/maintenance/MetatropiCommand.cpp
    src/maintenance/ToolsHooks.cpp
    src/maintenance/repair/MskkTools.cpp
    src/reference/ledger/LedgerCommands.cpp
    src/statements/ListPrintouts.cpp
    src/statements/StatementHooks.cpp
    src/vat/F1Printout.cpp
    src/vat/F21Printout.cpp
    src/vat/F2PageTable.cpp
    src/vat/F2PageTable2015.cpp
    src/vat/F3PageTable.cpp
    src/vat/PagePainter.cpp
    src/vat/PagePainter.h
    src/vat/ReturnChoosers.cpp
    src/vat/ReturnChoosers.h
    src/vat/ReturnCommands.cpp
    src/vat/ReturnCommands.h
    src/vat/ReturnForm.cpp
    src/vat/ReturnForm.h
    src/vat/ReturnPrintPaths.cpp
    src/vat/ReturnPrintouts.cpp
    src/vat/VatHooks.cpp
    src/vat/VatStatementReports.cpp)

# The lists above may be replaced by a file of the same sets (-DRULES_LISTS=<file>), as the check
# of the planted faults does.
if(RULES_LISTS)
  include("${RULES_LISTS}")
endif()

# A header of Qt Widgets (or of Qt's print dialogs and web view) is a widget header.
set(widget_header_regex
    "^[ \t]*#[ \t]*include[ \t]*<(Qt(Widgets|PrintSupport|WebEngineWidgets)/[^>]*|Q(Widget|Dialog|DialogButtonBox|MainWindow|Mdi[A-Za-z]*|PushButton|ToolButton|RadioButton|CheckBox|AbstractButton|ButtonGroup|Label|LineEdit|TextEdit|PlainTextEdit|ComboBox|SpinBox|DoubleSpinBox|AbstractSpinBox|DateEdit|GroupBox|Frame|TabWidget|TabBar|StackedWidget|ScrollArea|ScrollBar|Splitter|BoxLayout|VBoxLayout|HBoxLayout|GridLayout|FormLayout|Layout|Menu|MenuBar|StatusBar|ToolBar|ProgressBar|TableView|TableWidget|TreeView|TreeWidget|ListView|ListWidget|HeaderView|AbstractItemView|StyledItemDelegate|ItemDelegate|Style|StyleOption[A-Za-z]*|Application|MessageBox|InputDialog|FileDialog|FontDialog|PrintDialog|PrintPreviewDialog|PrintPreviewWidget|PageSetupDialog|Completer|CalendarWidget|Slider|WebEngineView))>")

# --- Rule 1: what counts as a call to the operating system -------------------------------------
set(system_include_regex
    "^[ \t]*#[ \t]*include[ \t]*<(unistd\\.h|fcntl\\.h|sys/[^>]*|linux/[^>]*|dirent\\.h|dlfcn\\.h|pwd\\.h|grp\\.h|signal\\.h|csignal|spawn\\.h|poll\\.h|termios\\.h|filesystem)>")
set(system_names
    "open|openat|creat|close|read|write|pread|pwrite|lseek|stat|lstat|fstat|fstatat|statvfs|fstatvfs|statfs|fsync|fdatasync|sync|syncfs|rename|renameat|renameat2|link|linkat|symlink|symlinkat|unlink|unlinkat|rmdir|mkdir|chmod|fchmod|chown|fchown|truncate|ftruncate|flock|fcntl|lockf|mmap|munmap|madvise|mprotect|msync|mlock|munlock|posix_fadvise|posix_fallocate|fallocate|geteuid|getuid|getegid|getgid|getpid|getppid|fork|vfork|execv|execve|execvp|execvpe|execl|execlp|execle|system|popen|pclose|kill|raise|signal|sigaction|ioctl|dup|dup2|pipe|pipe2|access|faccessat|readlink|opendir|readdir|closedir|chdir|umask|sysconf|remove|fopen|mkstemp|mkdtemp|dlopen|dlsym|sleep|usleep|nanosleep|socket|select|poll")
# Names no Qt class or code of ours uses for a method: flagged even unqualified.
set(system_only_names
    "openat|lstat|fstat|fstatat|statvfs|fstatvfs|statfs|fsync|fdatasync|syncfs|renameat|renameat2|linkat|symlink|symlinkat|unlink|unlinkat|ftruncate|flock|fcntl|lockf|mmap|munmap|madvise|mprotect|msync|mlock|munlock|posix_fadvise|posix_fallocate|fallocate|geteuid|getuid|getegid|getgid|getpid|getppid|fork|vfork|execv|execve|execvp|execvpe|execl|execlp|execle|popen|pclose|ioctl|dup2|pipe2|mkstemp|mkdtemp|dlopen|dlsym|opendir|readdir|closedir|sigaction|nanosleep|usleep|sysconf")
set(global_call_regex "(^|[^A-Za-z0-9_:>])::(${system_names})[ \t]*\\(")
set(std_call_regex "std::(rename|remove|system|tmpfile|tmpnam|fopen|freopen)[ \t]*\\(|std::filesystem::")
set(system_only_regex "(^|[^A-Za-z0-9_:>.])(${system_only_names})[ \t]*\\(")
# A string literal, a character literal or a comment to the end of the line; read left to right,
# so that "//" in a literal and a quote in a comment are what they are.
set(literal_or_comment_regex "\"[^\"]*\"|'[^']?[^']?'|//.*")

# The lines of a source, one list element each, with what a CMake list cannot hold replaced
# ("\\" by "/", ";" by "`", "[" and "]" by "<" and ">") and escaped quotes made plain characters.
function(read_source_lines path out)
  file(READ "${path}" content)
  string(REPLACE "\\\\" "__" content "${content}")
  string(REPLACE "\\\"" "_q" content "${content}")
  string(REPLACE "\\'" "_q" content "${content}")
  string(REPLACE "\\" "/" content "${content}")
  string(REPLACE ";" "`" content "${content}")
  string(REPLACE "[" "<" content "${content}")
  string(REPLACE "]" ">" content "${content}")
  string(REPLACE "\r" "" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

set(faults "")
set(checked 0)
file(GLOB_RECURSE sources LIST_DIRECTORIES false "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h")
list(SORT sources)
set(documents_sql_files ${documents_sql_reader} ${documents_sql_writers} ${documents_sql_schema})

# A text as the statements are compared: what a CMake list cannot hold replaced as the lines of a
# source are read, and no spaces or line breaks.
function(statement_form text out)
  string(REPLACE "\\\\" "__" text "${text}")
  string(REPLACE "\\\"" "_q" text "${text}")
  string(REPLACE "\\'" "_q" text "${text}")
  string(REPLACE "\\" "/" text "${text}")
  string(REPLACE "[" "<" text "${text}")
  string(REPLACE "]" ">" text "${text}")
  string(REGEX REPLACE "[ \t\r\n]+" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The statement entries, each with its file, its text and the statements it allows.
set(entry 0)
foreach(item IN LISTS documents_sql_statements)
  string(FIND "${item}" "|" bar)
  string(SUBSTRING "${item}" 0 ${bar} file)
  math(EXPR text_start "${bar} + 1")
  string(SUBSTRING "${item}" ${text_start} -1 text)
  list(APPEND statement_entries_of_${file} ${entry})
  set(statement_shown_${entry} "${text}")
  statement_form("${text}" statement_text_${entry})
  set(statement_file_${entry} "${file}")
  set(statement_lines_${entry} "")
  math(EXPR entry "${entry} + 1")
endforeach()
set(statement_count ${entry})
set(documents_sql_files_used "")

# A token of a line of code: a string literal, a character literal, a comment to the end of the
# line, a run of other characters, or one character (a quote that opens no literal, "/", "`" for
# ";", a brace or a parenthesis).
set(token_regex "\"[^\"]*\"|'[^']?[^']?'|//.*|[^\"'/`{}()]+|.")

# The end of a statement: a statement naming a table passes if an entry of its file holds it, else
# each line of it naming a table is a fault.
macro(end_statement)
  if(statement_table_lines)
    set(statement_allowed FALSE)
    foreach(entry IN LISTS statement_entries_of_${rel})
      string(FIND "${statement}" "${statement_text_${entry}}" at)
      if(at GREATER -1)
        set(statement_allowed TRUE)
        list(GET statement_table_lines 0 first_table_line)
        string(REGEX REPLACE "\\|.*" "" first_table_line "${first_table_line}")
        list(APPEND statement_lines_${entry} ${first_table_line})
      endif()
    endforeach()
    if(NOT statement_allowed)
      foreach(table_line IN LISTS statement_table_lines)
        string(REPLACE "|" ";" table_line "${table_line}")
        list(GET table_line 0 line_number)
        list(GET table_line 1 table)
        string(APPEND faults "  ${rel}:${line_number}: [documents SQL] names ${table} outside the reader, writers, schema, upgrade and the statements listed one by one\n")
      endforeach()
    endif()
  endif()
  set(statement "")
  set(statement_table_lines "")
endmacro()

# --- Rule 3: which sources are computations, and which headers reach a widget header ----------
set(checked_sources "")
foreach(folder IN LISTS computation_folders writer_folders)
  file(GLOB_RECURSE found LIST_DIRECTORIES false "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
  list(APPEND checked_sources ${found})
endforeach()
foreach(glob IN LISTS computation_globs)
  file(GLOB found LIST_DIRECTORIES false "${SOURCE_DIR}/${glob}")
  list(APPEND checked_sources ${found})
endforeach()
list(REMOVE_DUPLICATES checked_sources)
list(SORT checked_sources)
set(computation_sources "")
set(listed_windows "")
foreach(src IN LISTS checked_sources)
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${src}")
  get_filename_component(name "${rel}" NAME)
  if(rel IN_LIST window_sources AND NOT name MATCHES "^Tfi")
    list(APPEND listed_windows "${rel}")
  elseif(NOT name MATCHES "^Tfi")
    list(APPEND computation_sources "${rel}")
  endif()
endforeach()
if(LIST_COMPUTATIONS)
  string(REPLACE ";" "\n  " shown "${computation_sources}")
  message(STATUS "Computations measured:\n  ${shown}")
endif()

# The headers of src/ that reach a widget header: those that name one, and those that include,
# directly or through other headers, one that does; reached_from_<header> is the widget header.
set(widget_reaching "")
set(all_headers "")
foreach(src IN LISTS sources)
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${src}")
  if(NOT rel MATCHES "\\.h$" OR rel IN_LIST plain_platform_headers)
    continue()
  endif()
  file(STRINGS "${src}" hits REGEX "${widget_header_regex}")
  if(hits)
    list(GET hits 0 hit)
    string(REGEX MATCH "<[^>]*>" reached_from_${rel} "${hit}")
    list(APPEND widget_reaching "${rel}")
  endif()
  file(STRINGS "${src}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z0-9_]+/[^\"]*\"")
  set(included_by_${rel} "")
  foreach(inc IN LISTS includes)
    string(REGEX MATCH "\"([^\"]*)\"" _ "${inc}")
    list(APPEND included_by_${rel} "src/${CMAKE_MATCH_1}")
  endforeach()
  list(APPEND all_headers "${rel}")
endforeach()
set(grown TRUE)
while(grown)
  set(grown FALSE)
  foreach(header IN LISTS all_headers)
    if(header IN_LIST widget_reaching)
      continue()
    endif()
    foreach(inc IN LISTS included_by_${header})
      if(inc IN_LIST widget_reaching)
        set(reached_from_${header} "${reached_from_${inc}}")
        list(APPEND widget_reaching "${header}")
        set(grown TRUE)
        break()
      endif()
    endforeach()
  endforeach()
endwhile()
set(listed_windows_used "")

foreach(src IN LISTS sources)
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${src}")
  math(EXPR checked "${checked} + 1")
  set(in_platform FALSE)
  if(rel MATCHES "^src/platform/")
    set(in_platform TRUE)
  endif()
  set(sql_allowed FALSE)
  if(rel IN_LIST documents_sql_files)
    set(sql_allowed TRUE)
  endif()
  set(computation FALSE)
  if(rel IN_LIST computation_sources)
    set(computation TRUE)
  endif()
  set(listed_window FALSE)
  if(rel IN_LIST listed_windows)
    set(listed_window TRUE)
  endif()

  # Only a source that may break a rule is read line by line.
  file(READ "${src}" content)
  set(look_system FALSE)
  if(NOT in_platform AND (content MATCHES "#[ \t]*include[ \t]*<(unistd|fcntl|sys/|linux/|dirent|dlfcn|pwd|grp|signal|csignal|spawn|poll|termios|filesystem)"
                          OR content MATCHES "::(${system_names})[ \t]*\\(" OR content MATCHES "${std_call_regex}"
                          OR content MATCHES "(^|[^A-Za-z0-9_:>.])(${system_only_names})[ \t]*\\("))
    set(look_system TRUE)
  endif()
  set(look_sql FALSE)
  if(content MATCHES "Parastat|Kiniseis")
    set(look_sql TRUE)
  endif()
  set(measured FALSE)
  if(computation OR listed_window)
    set(measured TRUE)
  endif()
  if(NOT look_system AND NOT look_sql AND NOT measured)
    continue()
  endif()

  read_source_lines("${src}" lines)
  set(n 0)
  # The statement being read (for the statement entries): its text as compared, the lines of it
  # naming a table ("line|table"), the depth of parentheses, and the braces open around it.
  set(statement "")
  set(statement_table_lines "")
  set(paren_depth 0)
  set(brace_level 0)
  # The function being measured: its first line and name, and the brace depth of the namespaces
  # around it (the depth at which a function starts and ends).
  set(depth 0)
  set(namespace_depth 0)
  set(start 0)
  set(start_name "")
  set(opened FALSE)
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    set(code "${line}")
    if(line MATCHES "[\"'/]")
      string(REGEX REPLACE "${literal_or_comment_regex}" "" code "${line}")
    endif()

    if(look_system)
      if(line MATCHES "${system_include_regex}")
        string(APPEND faults "  ${rel}:${n}: [system call] includes <${CMAKE_MATCH_1}> outside src/platform\n")
      else()
        set(call "")
        if(code MATCHES "${global_call_regex}")
          set(call "${CMAKE_MATCH_0}")
        elseif(code MATCHES "${std_call_regex}")
          set(call "${CMAKE_MATCH_0}")
          # std::remove of a range (the algorithm, with its commas) is no file call.
          if(call MATCHES "^std::remove" AND code MATCHES "std::remove[ \t]*\\([^,`]*,")
            set(call "")
          endif()
        elseif(code MATCHES "${system_only_regex}")
          set(call "${CMAKE_MATCH_0}")
        endif()
        if(call)
          string(REGEX REPLACE "^[^A-Za-z0-9_:]" "" call "${call}")
          string(REGEX REPLACE "[ \t]+" "" call "${call}")
          string(APPEND faults "  ${rel}:${n}: [system call] ${call} outside src/platform\n")
        endif()
      endif()
    endif()

    if(look_sql AND sql_allowed)
      if(line MATCHES "Parastat|Kiniseis")
        string(REGEX MATCHALL "${literal_or_comment_regex}" tokens "${line}")
        foreach(token IN LISTS tokens)
          if(token MATCHES "^//")
            break()
          endif()
          if(token MATCHES "^\"(.*[^A-Za-z0-9_])?(Parastat|Kiniseis)([^A-Za-z0-9_]|$)")
            list(APPEND documents_sql_files_used "${rel}")
            break()
          endif()
        endforeach()
      endif()
    elseif(look_sql)
      # Read statement by statement: a ";" outside parentheses, a "{" or a "}" ends one; a
      # preprocessor line stands alone.
      if(code MATCHES "^[ \t]*#")
        end_statement()
      else()
        string(REGEX MATCHALL "${token_regex}" tokens "${line}")
        foreach(token IN LISTS tokens)
          if(token MATCHES "^//")
            break()
          elseif(token MATCHES "^\"")
            string(REGEX REPLACE "[ \t]+" "" spaceless "${token}")
            string(APPEND statement "${spaceless}")
            if(token MATCHES "^\"(.*[^A-Za-z0-9_])?(Parastat|Kiniseis)([^A-Za-z0-9_]|$)")
              set(table "${CMAKE_MATCH_2}")
              if(NOT statement_table_lines MATCHES "(^|`)${n}\\|")
                list(APPEND statement_table_lines "${n}|${table}")
              endif()
            endif()
          elseif(token STREQUAL "`" AND paren_depth LESS_EQUAL 0)
            end_statement()
          elseif(token STREQUAL "{")
            # A brace inside parentheses (a lambda's body, a list of values) holds statements of
            # its own within the statement around it, which goes on after the closing brace; any
            # other brace opens a block and ends the statement before it.
            math(EXPR brace_level "${brace_level} + 1")
            if(paren_depth GREATER 0)
              set(brace_inner_${brace_level} TRUE)
              set(saved_statement_${brace_level} "${statement}")
              set(saved_table_lines_${brace_level} "${statement_table_lines}")
              set(saved_paren_depth_${brace_level} ${paren_depth})
              set(statement "")
              set(statement_table_lines "")
            else()
              set(brace_inner_${brace_level} FALSE)
              end_statement()
            endif()
            set(paren_depth 0)
          elseif(token STREQUAL "}")
            end_statement()
            set(paren_depth 0)
            if(brace_level GREATER 0)
              if(brace_inner_${brace_level})
                set(statement "${saved_statement_${brace_level}}")
                set(statement_table_lines "${saved_table_lines_${brace_level}}")
                set(paren_depth ${saved_paren_depth_${brace_level}})
              endif()
              math(EXPR brace_level "${brace_level} - 1")
            endif()
          else()
            if(token STREQUAL "(")
              math(EXPR paren_depth "${paren_depth} + 1")
            elseif(token STREQUAL ")")
              math(EXPR paren_depth "${paren_depth} - 1")
            endif()
            string(REGEX REPLACE "[ \t]+" "" token "${token}")
            string(APPEND statement "${token}")
          endif()
        endforeach()
      endif()
    endif()

    if(measured)
      if(code MATCHES "^[ \t]*#")
        set(reached "")
        if(line MATCHES "${widget_header_regex}")
          string(REGEX MATCH "<[^>]*>" reached "${line}")
          set(via "")
        elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([a-z0-9_]+/[^\"]*)\"")
          set(included "src/${CMAKE_MATCH_1}")
          if(included IN_LIST widget_reaching)
            set(reached "${reached_from_${included}}")
            set(via " through ${CMAKE_MATCH_1}")
          endif()
        endif()
        if(reached)
          if(listed_window)
            list(APPEND listed_windows_used "${rel}")
          else()
            string(APPEND faults "  ${rel}:${n}: [widget header] reaches ${reached}${via} in a computation (a window begins with Tfi or is listed in window_sources)\n")
          endif()
        endif()
        continue()
      endif()
      set(namespace_line FALSE)
      if(code MATCHES "^[ \t]*((inline[ \t]+)?namespace([ \t]|{|$)|extern[ \t]*{)")
        set(namespace_line TRUE)
      elseif(start EQUAL 0 AND depth EQUAL namespace_depth AND code MATCHES "^[A-Za-z_~]"
             AND NOT code MATCHES "^(using|typedef|class|struct|enum|union|static_assert|friend|extern|Q_[A-Z_]+)([^A-Za-z0-9_]|$)")
        set(start ${n})
        string(REGEX MATCH "[A-Za-z_~][A-Za-z0-9_:~]*[ \t]*\\(" start_name "${code}")
        string(REGEX REPLACE "[ \t]*\\($" "" start_name "${start_name}")
        set(opened FALSE)
      endif()
      string(REGEX MATCHALL "{" opens "${code}")
      string(REGEX MATCHALL "}" closes "${code}")
      list(LENGTH opens open_count)
      list(LENGTH closes close_count)
      math(EXPR depth "${depth} + ${open_count} - ${close_count}")
      if(namespace_line)
        set(namespace_depth ${depth})
      elseif(depth LESS namespace_depth)
        set(namespace_depth ${depth})
      endif()
      if(NOT start EQUAL 0)
        if(start_name STREQUAL "" AND code MATCHES "[A-Za-z_~][A-Za-z0-9_:~]*[ \t]*\\(")
          string(REGEX REPLACE "[ \t]*\\($" "" start_name "${CMAKE_MATCH_0}")
        endif()
        if(NOT opened AND depth GREATER namespace_depth)
          set(opened TRUE)
        elseif(NOT opened AND (code MATCHES "`[ \t]*$" OR close_count GREATER 0))
          # A declaration, or a function of one line.
          set(start 0)
        elseif(opened AND depth EQUAL namespace_depth)
          # The end of the definition; a class or a variable ends in "};" and is no function.
          if(NOT code MATCHES "^[ \t]*}[ \t]*[`,]")
            math(EXPR length "${n} - ${start} + 1")
            if(length GREATER function_lines_limit)
              string(APPEND faults "  ${rel}:${start}: [long function] ${start_name} has ${length} lines, over ${function_lines_limit} in a computation\n")
            endif()
          endif()
          set(start 0)
        endif()
      endif()
    endif()
  endforeach()
  if(look_sql AND NOT sql_allowed)
    end_statement()
  endif()
endforeach()

# An entry of the lists that matches nothing is a fault: a file allowed whole that names neither
# table, a statement entry that allows no statement or more than one, a window source that
# reaches no widget header (or is no source of the folders checked, or a "Tfi" one).
foreach(file IN LISTS documents_sql_files)
  if(NOT file IN_LIST documents_sql_files_used)
    string(APPEND faults "  ${file}:0: [stale allow entry] allowed to name the documents and lines tables, names neither\n")
  endif()
endforeach()
if(statement_count GREATER 0)
  math(EXPR last_entry "${statement_count} - 1")
  foreach(entry RANGE ${last_entry})
    list(LENGTH statement_lines_${entry} uses)
    if(uses EQUAL 0)
      string(APPEND faults "  ${statement_file_${entry}}:0: [stale allow entry] no statement naming the documents or lines table holds \"${statement_shown_${entry}}\"\n")
    elseif(uses GREATER 1)
      string(REPLACE ";" ", " at_lines "${statement_lines_${entry}}")
      string(APPEND faults "  ${statement_file_${entry}}:0: [loose allow entry] \"${statement_shown_${entry}}\" allows the statements at lines ${at_lines}, an entry allows one\n")
    endif()
  endforeach()
endif()
foreach(file IN LISTS window_sources)
  if(NOT file IN_LIST listed_windows_used)
    string(APPEND faults "  ${file}:0: [stale allow entry] listed as a window, but is no source of the folders checked that reaches a widget header\n")
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "The sources of src/ break the house rules:\n${faults}")
endif()
list(LENGTH computation_sources computation_count)
list(LENGTH listed_windows window_count)
message(STATUS "The house rules hold in ${checked} sources (${computation_count} computations and ${window_count} listed windows measured)")
