# tavo_layer(TARGET FOLDER [DEPENDS targets...])
# One static library of the .cpp files in src/FOLDER. Its headers are reachable only through an
# include root that holds just this folder, so a file can include a layer's headers only when
# its own library links that layer: the arrows between the folders are held by the build.
function(tavo_layer target folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  add_library(${target} STATIC ${sources})
  set(root ${PROJECT_BINARY_DIR}/layers/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS})
endfunction()
