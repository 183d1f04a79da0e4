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
#    upgrade) and, elsewhere, only in the one-row look-ups listed statement by statement (a file and
#    a distinctive part of the statement, on the line naming the table or the two before it).
# 3. "Computations read as their rules: no function over 150 lines in a computation": in the
#    computation folders below (src/import among them), a source that is no window holds no
#    function longer than 150 lines, counted from the first line of its signature at column 0 to
#    its closing brace at column 0; top-level functions and member functions defined outside their
#    class are measured (those defined in a class body are short by the style of the code). A
#    window names a Qt Widgets header itself, is a window header (a header of src/ that names one or
#    includes, directly or through other headers, a header that does; the platform's services such
#    as the wait cursor keep theirs behind plain interfaces and do not count), or is the source of a
#    window header (Foo.cpp beside Foo.h). A computation that includes a window header is a fault
#    by itself, unless it is listed as the window side of its subsystem (commands, hooks, printouts
#    of the return forms), which is measured all the same.
# An entry of the lists that matches nothing (a file allowed whole that names neither table, a
# statement entry that allows no statement, a window side that includes no window header) is a
# fault too.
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
    src/maintenance/repair/MskkRepair.cpp
    src/documents/mydata/MyDataReadiness.cpp)
# The schema and the data upgrade.
set(documents_sql_schema
    src/core/schema/RecordTables.cpp
    src/core/schema/Components.cpp
    src/maintenance/UpgradeRows.cpp
    src/maintenance/UpgradeSteps.cpp)
# One-row look-ups, allowed statement by statement: "file|text", where the text is a distinctive
# part of the statement (found on the line naming the table or on the two lines before it). A
# document by its key, the first and last date, the span of the keys, whether a code is in use.
set(documents_sql_statements
    "src/core/companies/Branches.cpp|bool hasDocuments("
    "src/reference/chart/ChartStore.cpp|(lines && has(\"Kiniseis\"))"
    "src/reference/counterparties/Counterparties.cpp|if (!db.hasTable(schema, QStringLiteral(\"Parastat\")))"
    "src/reference/counterparties/Counterparties.cpp|SELECT 1 FROM %1.Parastat WHERE %2 LIMIT 1"
    "src/reference/doctypes/DocumentTypes.cpp|if (in(\"Parastat\", \"ParCatType\"))"
    "src/reference/doctypes/DocumentTypes.cpp|if (db.hasTable(y.schema, QStringLiteral(\"Parastat\"))"
    "src/reference/doctypes/DocumentTypes.cpp|anyRow(db, y.schema + QStringLiteral(\".Parastat\"), \"ParCatType\", key)"
    "src/books/BookComputation.cpp|SELECT CAST((SELECT MAX(rowid) FROM %1) AS REAL) - (SELECT MIN(rowid) FROM %1) + 1"
    "src/books/Journal.cpp|SELECT max(rowid) FROM %1\").arg(m_db.qualified(Scope::Year, QStringLiteral(\"Kiniseis\")))"
    "src/books/Journal.cpp|SELECT MIN(ParDate) FROM %1 WHERE %2"
    "src/vat/VatStatements.cpp|bool vstEveryDate("
    "src/vat/F1Computation.cpp|SELECT ParCatType, ParNbr FROM %1 WHERE AA = ?"
    "src/vat/F1Computation.cpp|SELECT LogCode FROM %1 WHERE ParAA = ? AND KinisiNbr = ?"
    "src/core/DocumentDates.h|SELECT ParDate FROM %1%2 ORDER BY ParDate")

# --- Rule 3: the computations -----------------------------------------------------------------
# Folders of computations, and core's own top-level sources (the reader and the shared look-ups).
set(computation_folders
    src/books src/vat src/e3 src/kepyo src/statements src/assets src/budget
    src/reference/ledger src/documents/mydata src/import)
set(computation_globs "src/core/*.cpp" "src/core/*.h")
set(function_lines_limit 150)
# The window side of a subsystem kept among its computations: the menu commands and hooks that
# open windows or register their handlers with the main window, the printouts and page tables of
# the return forms, the book window's parts. Each includes a window header and is measured like a
# computation; any other computation that includes a window header is a fault.
set(window_side_sources
    src/assets/AssetStatements.cpp
    src/books/BookFinalisation.cpp
    src/books/BookWindowParts.cpp
    src/books/TfiBookEEPrint.cpp
    src/budget/B6Commands.cpp
    src/budget/BudgetCommands.cpp
    src/documents/mydata/MyDataCommands.cpp
    src/kepyo/KepyoHooks.cpp
    src/kepyo/legacy/ExportFolder.cpp
    src/statements/ListPrintouts.cpp
    src/statements/StatementHooks.cpp
    src/vat/F1Printout.cpp
    src/vat/F21Printout.cpp
    src/vat/F2PageTable.cpp
    src/vat/F2PageTable2015.cpp
    src/vat/F3PageTable.cpp
    src/vat/ReturnPrintPaths.cpp
    src/vat/ReturnPrintouts.cpp
    src/vat/VatHooks.cpp
    src/vat/VatStatementReports.cpp)

# A header of Qt Widgets (or of Qt's print dialogs and web view) makes a source a window.

# The lists above may be replaced by a file of the same sets (-DRULES_LISTS=<file>), as the check
# of the planted faults does.
if(RULES_LISTS)
  include("${RULES_LISTS}")
endif()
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
# The files of the statement entries, and each entry's number, to mark the entries used.
set(documents_sql_statement_files "")
set(entry 0)
foreach(item IN LISTS documents_sql_statements)
  string(FIND "${item}" "|" bar)
  string(SUBSTRING "${item}" 0 ${bar} file)
  math(EXPR text_start "${bar} + 1")
  string(SUBSTRING "${item}" ${text_start} -1 text)
  list(APPEND documents_sql_statement_files "${file}")
  list(APPEND statement_entries_of_${file} ${entry})
  set(statement_text_${entry} "${text}")
  set(statement_file_${entry} "${file}")
  set(statement_used_${entry} FALSE)
  math(EXPR entry "${entry} + 1")
endforeach()
set(statement_count ${entry})
set(documents_sql_files_used "")

# The window headers: headers of src/ that name a Qt Widgets header, or include a header of src/
# that does, directly or through other headers of src/. The platform's services (the wait cursor,
# the dialog service, the report layer) keep their widgets behind plain interfaces: including them
# makes no window.
# A window is a source that names a Qt Widgets header itself, a window header, or the source of
# one (Foo.cpp beside a window header Foo.h). Any other source of the computation folders is a
# computation: it is measured, and it includes no window header (the window side listed in
# window_side_sources excepted).
set(widget_direct "")
set(window_headers "")
foreach(src IN LISTS sources)
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${src}")
  file(STRINGS "${src}" hits REGEX "${widget_header_regex}")
  if(hits AND NOT rel MATCHES "^src/platform/")
    list(APPEND widget_direct "${rel}")
    if(rel MATCHES "\\.h$")
      list(APPEND window_headers "${rel}")
    endif()
  endif()
  file(STRINGS "${src}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z0-9_]+/[^\"]*\"")
  set(included_by_${rel} "")
  foreach(inc IN LISTS includes)
    string(REGEX MATCH "\"([^\"]*)\"" _ "${inc}")
    list(APPEND included_by_${rel} "src/${CMAKE_MATCH_1}")
  endforeach()
endforeach()
set(grown TRUE)
while(grown)
  set(grown FALSE)
  foreach(src IN LISTS sources)
    file(RELATIVE_PATH rel "${SOURCE_DIR}" "${src}")
    if(NOT rel MATCHES "\\.h$" OR rel IN_LIST window_headers)
      continue()
    endif()
    foreach(inc IN LISTS included_by_${rel})
      if(inc IN_LIST window_headers)
        list(APPEND window_headers "${rel}")
        set(grown TRUE)
        break()
      endif()
    endforeach()
  endforeach()
endwhile()

# The computations: sources of the computation folders and globs that are no window.
set(computations "")
foreach(folder IN LISTS computation_folders)
  file(GLOB_RECURSE found LIST_DIRECTORIES false "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
  list(APPEND computations ${found})
endforeach()
foreach(glob IN LISTS computation_globs)
  file(GLOB found LIST_DIRECTORIES false "${SOURCE_DIR}/${glob}")
  list(APPEND computations ${found})
endforeach()
list(REMOVE_DUPLICATES computations)
list(SORT computations)
set(computation_sources "")
foreach(src IN LISTS computations)
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${src}")
  string(REGEX REPLACE "\\.cpp$" ".h" companion "${rel}")
  if(NOT rel IN_LIST widget_direct AND NOT rel IN_LIST window_headers AND NOT companion IN_LIST window_headers)
    list(APPEND computation_sources "${rel}")
  endif()
endforeach()
if(LIST_COMPUTATIONS)
  string(REPLACE ";" "\n  " shown "${computation_sources}")
  message(STATUS "Computations measured:\n  ${shown}")
endif()
set(window_side_used "")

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
  set(window_side FALSE)
  if(rel IN_LIST window_side_sources)
    set(window_side TRUE)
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
  if(NOT look_system AND NOT look_sql AND NOT computation)
    continue()
  endif()

  read_source_lines("${src}" lines)
  set(n 0)
  # The two lines before the current one, where a statement's text may stand.
  set(before "")
  set(before_lines "")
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

    if(look_sql AND line MATCHES "Parastat|Kiniseis")
      string(REGEX MATCHALL "${literal_or_comment_regex}" tokens "${line}")
      foreach(token IN LISTS tokens)
        if(token MATCHES "^//")
          break()
        endif()
        if(token MATCHES "^\"(.*[^A-Za-z0-9_])?(Parastat|Kiniseis)([^A-Za-z0-9_]|$)")
          set(table "${CMAKE_MATCH_2}")
          if(sql_allowed)
            list(APPEND documents_sql_files_used "${rel}")
            break()
          endif()
          set(statement_allowed FALSE)
          set(statement "${before}${line}")
          foreach(entry IN LISTS statement_entries_of_${rel})
            string(FIND "${statement}" "${statement_text_${entry}}" at)
            if(at GREATER -1)
              set(statement_allowed TRUE)
              set(statement_used_${entry} TRUE)
            endif()
          endforeach()
          if(NOT statement_allowed)
            string(APPEND faults "  ${rel}:${n}: [documents SQL] names ${table} outside the reader, writers, schema, upgrade and the one-row look-ups listed by statement\n")
          endif()
          break()
        endif()
      endforeach()
    endif()
    if(look_sql)
      list(APPEND before_lines "${line}")
      list(LENGTH before_lines before_count)
      if(before_count GREATER 2)
        list(REMOVE_AT before_lines 0)
      endif()
      string(JOIN "\n" before "${before_lines}")
      string(APPEND before "\n")
    endif()

    if(computation)
      if(code MATCHES "^[ \t]*#")
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([a-z0-9_]+/[^\"]*)\"")
          set(included "src/${CMAKE_MATCH_1}")
          if(included IN_LIST window_headers)
            if(window_side)
              list(APPEND window_side_used "${rel}")
            else()
              string(APPEND faults "  ${rel}:${n}: [window header] includes ${CMAKE_MATCH_1}, a window header, in a computation\n")
            endif()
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
endforeach()

# An entry of the lists that matches nothing is a fault: a file allowed whole that names neither
# table, a statement entry that allows no statement, a window-side source that includes no window
# header (or is no computation).
foreach(file IN LISTS documents_sql_files)
  if(NOT file IN_LIST documents_sql_files_used)
    string(APPEND faults "  ${file}:0: [stale allow entry] allowed to name the documents and lines tables, names neither\n")
  endif()
endforeach()
if(statement_count GREATER 0)
  math(EXPR last_entry "${statement_count} - 1")
  foreach(entry RANGE ${last_entry})
    if(NOT statement_used_${entry})
      string(APPEND faults "  ${statement_file_${entry}}:0: [stale allow entry] no statement naming the documents or lines table holds \"${statement_text_${entry}}\"\n")
    endif()
  endforeach()
endif()
foreach(file IN LISTS window_side_sources)
  if(NOT file IN_LIST window_side_used)
    string(APPEND faults "  ${file}:0: [stale allow entry] listed as window side, but is no computation that includes a window header\n")
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "The sources of src/ break the house rules:\n${faults}")
endif()
list(LENGTH computation_sources computation_count)
message(STATUS "The house rules hold in ${checked} sources (${computation_count} computations measured)")
