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
#    appears only in the files listed below: the reader, the writers, the schema, the upgrade and
#    the one-row look-ups, and, in entries of their own, the files still to move onto the reader.
# 3. "Computations read as their rules: no function over 150 lines in a computation": in the
#    computation folders below, a source that is no window (neither it nor a header of src/ that
#    it includes, directly or through other headers, names a Qt Widgets header; the platform's
#    services such as the wait cursor keep theirs behind plain interfaces and do not count) holds
#    no function longer than 150 lines, counted from
#    the first line of its signature at column 0 to its closing brace at column 0; top-level
#    functions and member functions defined outside their class are measured (those defined in a
#    class body are short by the style of the code).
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
# One-row look-ups: a document by its key, the first and last date, the span of the keys, whether
# a code is in use.
set(documents_sql_lookups
    src/core/companies/Branches.cpp
    src/reference/chart/ChartStore.cpp
    src/reference/counterparties/Counterparties.cpp
    src/reference/doctypes/DocumentTypes.cpp
    src/reference/ledger/TfiChooseLogForPrint.cpp
    src/books/BookComputation.cpp
    src/books/ErgoBook.cpp
    src/books/Journal.cpp
    src/vat/VatStatements.cpp
    src/vat/F1Computation.cpp
    src/core/DocumentDates.h)

# --- Rule 3: the computations -----------------------------------------------------------------
# Folders of computations, and core's own top-level sources (the reader and the shared look-ups).
set(computation_folders
    src/books src/vat src/e3 src/kepyo src/statements src/assets src/budget
    src/reference/ledger src/documents/mydata)
set(computation_globs "src/core/*.cpp" "src/core/*.h")
set(function_lines_limit 150)

# A header of Qt Widgets (or of Qt's print dialogs and web view) makes a source a window.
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
set(documents_sql_allowed ${documents_sql_reader} ${documents_sql_writers} ${documents_sql_schema}
    ${documents_sql_lookups})

# The windows: sources that name a Qt Widgets header, or include a header of src/ that does,
# directly or through other headers of src/. The platform's services (the wait cursor, the dialog
# service, the report layer) keep their widgets behind plain interfaces: including them makes no
# window.
set(widget_sources "")
foreach(src IN LISTS sources)
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${src}")
  file(STRINGS "${src}" hits REGEX "${widget_header_regex}")
  if(hits AND NOT rel MATCHES "^src/platform/")
    list(APPEND widget_sources "${rel}")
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
    if(rel IN_LIST widget_sources)
      continue()
    endif()
    foreach(inc IN LISTS included_by_${rel})
      if(inc IN_LIST widget_sources)
        list(APPEND widget_sources "${rel}")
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
  if(NOT rel IN_LIST widget_sources)
    list(APPEND computation_sources "${rel}")
  endif()
endforeach()
if(LIST_COMPUTATIONS)
  string(REPLACE ";" "\n  " shown "${computation_sources}")
  message(STATUS "Computations measured:\n  ${shown}")
endif()

foreach(src IN LISTS sources)
  file(RELATIVE_PATH rel "${SOURCE_DIR}" "${src}")
  math(EXPR checked "${checked} + 1")
  set(in_platform FALSE)
  if(rel MATCHES "^src/platform/")
    set(in_platform TRUE)
  endif()
  set(sql_allowed FALSE)
  if(rel IN_LIST documents_sql_allowed)
    set(sql_allowed TRUE)
  endif()
  set(computation FALSE)
  if(rel IN_LIST computation_sources)
    set(computation TRUE)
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
  if(NOT sql_allowed AND content MATCHES "Parastat|Kiniseis")
    set(look_sql TRUE)
  endif()
  if(NOT look_system AND NOT look_sql AND NOT computation)
    continue()
  endif()

  read_source_lines("${src}" lines)
  set(n 0)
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
          string(APPEND faults "  ${rel}:${n}: [documents SQL] names ${CMAKE_MATCH_2} outside the reader, writers, schema, upgrade and one-row look-ups\n")
          break()
        endif()
      endforeach()
    endif()

    if(computation)
      if(code MATCHES "^[ \t]*#")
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

if(faults)
  message(FATAL_ERROR "The sources of src/ break the house rules:\n${faults}")
endif()
list(LENGTH computation_sources computation_count)
message(STATUS "The house rules hold in ${checked} sources (${computation_count} computations measured)")
