# Writes OUTPUT: the page template PAGE_DIR/index.html with every <link rel="stylesheet"
# href="NAME.css"> and <script src="NAME.js"></script> (or <script type="text/worker"
# src="NAME.js"></script>, a script kept as text for the page's worker) replaced by the file's
# text, so that one file holds the whole page. "kestrel.js" is the Emscripten module MODULE (its
# WebAssembly is already embedded in it).
file(READ ${PAGE_DIR}/index.html page)

function(inlined_text name result)
  if(name STREQUAL "kestrel.js")
    file(READ ${MODULE} text)
  else()
    file(READ ${PAGE_DIR}/${name} text)
  endif()
  # The text goes inside a <script> or <style> element, which it must not close early.
  string(TOLOWER "${text}" lower)
  string(FIND "${lower}" "</script" script_end)
  string(FIND "${lower}" "</style" style_end)
  # "<!--" would change how the browser reads the rest of a script element.
  string(FIND "${lower}" "<!--" comment_start)
  if(NOT script_end EQUAL -1 OR NOT style_end EQUAL -1 OR NOT comment_start EQUAL -1)
    message(FATAL_ERROR "${name} holds a closing tag and cannot be written into the page")
  endif()
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

string(REGEX MATCHALL "<link rel=\"stylesheet\" href=\"[A-Za-z0-9_.-]+\\.css\">" links "${page}")
foreach(tag IN LISTS links)
  string(REGEX REPLACE ".*href=\"([^\"]+)\".*" "\\1" name "${tag}")
  inlined_text(${name} text)
  string(REPLACE "${tag}" "<style>\n${text}</style>" page "${page}")
endforeach()

string(REGEX MATCHALL "<script( type=\"text/worker\")? src=\"[A-Za-z0-9_.-]+\\.js\"></script>" scripts
       "${page}")
foreach(tag IN LISTS scripts)
  string(REGEX REPLACE ".*src=\"([^\"]+)\".*" "\\1" name "${tag}")
  set(opening "<script>")
  if(tag MATCHES "text/worker")
    set(opening "<script type=\"text/worker\">")
  endif()
  inlined_text(${name} text)
  string(REPLACE "${tag}" "${opening}\n${text}\n</script>" page "${page}")
endforeach()

file(WRITE ${OUTPUT} "${page}")
