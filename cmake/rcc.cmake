# Runs Qt's resource compiler (RCC) on QRC into OUT, named NAME, so that the generated source is
# the same text in every checkout: rcc writes each file's absolute path into a comment, which is
# cut down to the path below ROOT, and each file's time, which is fixed. ccache then finds the
# object again from another checkout. OUT is rewritten only when its text changes.
set(ENV{SOURCE_DATE_EPOCH} 946684800)
execute_process(COMMAND "${RCC}" --name "${NAME}" -o "${OUT}.new" "${QRC}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "rcc failed on ${QRC}")
endif()
file(READ "${OUT}.new" text)
string(REPLACE "${ROOT}/" "" text "${text}")
file(WRITE "${OUT}.new" "${text}")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
