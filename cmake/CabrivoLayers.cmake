# The core's subsystems as one static library each, in their include
# direction, so that an include against it fails the build instead of
# holding only by discipline.
#
# cabrivo_header_folder(<target> <name> <glob>...)
#   Makes <binary dir>/headers/<name>, holding a link to each header of the
#   source folder that a <glob> (relative to it) matches, at the same relative
#   path, and gives that folder as <target>'s one PUBLIC include folder. A
#   library thus sees its own headers and, through what it links, those below
#   it; any other "<subsystem>/<file>.h" is "file not found". Links are made
#   again at every configure, and the globs rerun at every build, so a header
#   added or removed needs no build change.
#
# cabrivo_layered_libraries(<prefix> <subsystem>...)
#   One static library <prefix>_<subsystem> per folder <subsystem>/ of the
#   current source folder, from its *.cpp, in the order given: each links
#   (PUBLIC) the one before it, so it may include the subsystems before it in
#   the list and none after. Each also compiles a source of its own that
#   includes every header of its folder, so a header reaching up fails even
#   when no source of its own subsystem includes it.
function(cabrivo_header_folder target name)
  set(root ${CMAKE_CURRENT_BINARY_DIR}/headers/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${ARGN})
  foreach(header ${headers})
    get_filename_component(folder ${root}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${header} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

function(cabrivo_layered_libraries prefix)
  set(below "")
  foreach(subsystem ${ARGN})
    set(target ${prefix}_${subsystem})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${subsystem}/*.cpp)
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
      ${CMAKE_CURRENT_SOURCE_DIR}/${subsystem}/*.h)
    set(every_header "// Generated: every header of ${subsystem}/, with only the include folders its library has.\n")
    foreach(header ${headers})
      string(APPEND every_header "#include \"${header}\"\n")
    endforeach()
    # Rewritten only when the list changes, so a configure rebuilds nothing.
    set(header_check ${CMAKE_CURRENT_BINARY_DIR}/header_checks/${subsystem}.cpp)
    file(CONFIGURE OUTPUT ${header_check} CONTENT "${every_header}")
    add_library(${target} STATIC ${sources} ${header_check})
    # A static library needs the ones below it only when something links, so
    # its sources compile alongside theirs rather than after them.
    set_target_properties(${target} PROPERTIES OPTIMIZE_DEPENDENCIES ON)
    cabrivo_header_folder(${target} ${subsystem} ${subsystem}/*.h)
    if(below)
      target_link_libraries(${target} PUBLIC ${below})
    endif()
    set(below ${target})
  endforeach()
endfunction()
