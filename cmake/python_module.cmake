# Whether the Python module can be built here: it needs pybind11 and the headers of the Python
# it is built for (Debian's /usr/bin/python3 unless Python3_EXECUTABLE says otherwise, since a
# python3 earlier on PATH may not see Debian's NumPy and pytest). What is missing is written to
# missing-for-python.txt for `make test` to name the package.
option(KESTREL_PYTHON "Build the Python module where pybind11 and Python 3 are found" ON)
set(MISSING_PYTHON ${CMAKE_BINARY_DIR}/missing-for-python.txt)
file(REMOVE ${MISSING_PYTHON})
set(KESTREL_PYTHON_MODULE OFF)

if(NOT KESTREL_PYTHON)
  file(WRITE ${MISSING_PYTHON} "KESTREL_PYTHON is off in this build\n")
elseif(KESTREL_SANITIZE OR KESTREL_FUZZ)
  # A sanitized module would need the sanitizer runtimes preloaded into the interpreter.
  file(WRITE ${MISSING_PYTHON} "the sanitizer and fuzz builds leave it out\n")
else()
  if(NOT DEFINED Python3_EXECUTABLE AND EXISTS /usr/bin/python3)
    set(Python3_EXECUTABLE /usr/bin/python3)
  endif()
  find_package(Python3 QUIET COMPONENTS Interpreter Development.Module)
  if(Python3_FOUND)
    find_package(pybind11 CONFIG QUIET)
  endif()
  if(NOT Python3_FOUND)
    file(WRITE ${MISSING_PYTHON}
         "The Python headers are not installed: apt-get install python3-dev\n")
  elseif(NOT pybind11_FOUND)
    file(WRITE ${MISSING_PYTHON} "pybind11 is not installed: apt-get install pybind11-dev\n")
  else()
    set(KESTREL_PYTHON_MODULE ON)
    # The engine's libraries are linked into a shared object.
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  endif()
endif()
if(NOT KESTREL_PYTHON_MODULE)
  file(READ ${MISSING_PYTHON} reason)
  string(STRIP "${reason}" reason)
  message(STATUS "The Python module is not built: ${reason}")
endif()
