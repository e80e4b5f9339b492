# tavo_layer(TARGET FOLDER [OWN_FILES_ONLY] [DEPENDS targets...])
# One static library of the .cpp files in src/FOLDER. Its headers are reachable only through an
# include root that holds just this folder, so a file can include a layer's headers only when
# its own library links that layer: the arrows between the folders are held by the build.
# OWN_FILES_ONLY: the root holds the folder's own headers and none of its subfolders, which are
# layers of their own (the platform's core and its widgets, backends and fonts).
function(tavo_layer target folder)
  cmake_parse_arguments(ARG "OWN_FILES_ONLY" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  add_library(${target} STATIC ${sources})
  set(root ${PROJECT_BINARY_DIR}/layers/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(ARG_OWN_FILES_ONLY)
    # A folder of links to the headers, made anew whenever a header comes or goes.
    file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
    file(REMOVE_RECURSE ${root}/${folder})
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(header ${headers})
      get_filename_component(name ${header} NAME)
      file(CREATE_LINK ${header} ${root}/${folder}/${name} SYMBOLIC)
    endforeach()
  elseif(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS})
endfunction()
