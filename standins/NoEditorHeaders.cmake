# Run at every build of the stand-ins (cmake -DFOLDER=<standins folder> -P NoEditorHeaders.cmake):
# fails when a source of the viewer package's stand-ins includes a header of the editor's
# folders, which would make the target judge the editor by the editor's own code.
file(GLOB_RECURSE sources ${FOLDER}/*.cpp ${FOLDER}/*.h)
list(FILTER sources EXCLUDE REGEX "/picplugin/|/zcemrg/")
foreach(source ${sources})
  file(STRINGS ${source} editor_includes
       REGEX "^#include \"(platform|graphics|framework|app|palette|character|cell|multicell|preview|controls|res)/")
  if(editor_includes)
    message(FATAL_ERROR "${source} includes a header of the editor: ${editor_includes}")
  endif()
endforeach()
