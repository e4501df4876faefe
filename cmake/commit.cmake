# KESTREL_COMMIT: the short hash of the commit the source folder is checked out at, for
# --version; "unknown" where there is no git or no repository. KESTREL_GIT_CHECKOUT: whether
# git found the source folder to be a repository at all. CMake configures again when the
# checkout moves to another commit, so the hash stays the one built.
set(KESTREL_COMMIT unknown)
set(KESTREL_GIT_CHECKOUT OFF)
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${CMAKE_SOURCE_DIR} rev-parse --git-dir
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(status EQUAL 0)
    set(KESTREL_GIT_CHECKOUT ON)
  endif()
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${CMAKE_SOURCE_DIR} rev-parse --short HEAD
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE status ERROR_QUIET)
  if(status EQUAL 0 AND commit)
    set(KESTREL_COMMIT ${commit})
    # HEAD names the branch; the branch's ref file (or packed-refs) moves with each commit.
    foreach(path HEAD packed-refs)
      execute_process(COMMAND ${GIT_EXECUTABLE} -C ${CMAKE_SOURCE_DIR} rev-parse --git-path ${path}
                      OUTPUT_VARIABLE file OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      list(APPEND commit_files ${file})
    endforeach()
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${CMAKE_SOURCE_DIR} symbolic-ref -q HEAD
                    OUTPUT_VARIABLE branch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(branch)
      execute_process(COMMAND ${GIT_EXECUTABLE} -C ${CMAKE_SOURCE_DIR} rev-parse --git-path ${branch}
                      OUTPUT_VARIABLE file OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      list(APPEND commit_files ${file})
    endif()
    foreach(file ${commit_files})
      if(NOT IS_ABSOLUTE ${file})
        set(file ${CMAKE_SOURCE_DIR}/${file})
      endif()
      if(EXISTS ${file})
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
      endif()
    endforeach()
  endif()
endif()
message(STATUS "Commit: ${KESTREL_COMMIT}")
