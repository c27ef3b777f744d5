# Layers that the build enforces. A layer's headers are reached with the layer's name as their
# folder ("foundation/bitmap.h"); each layer gets an include root of its own in the build
# folder, which holds nothing but a link of that name to the layer's folder. A target is given
# the roots of its own layer and of the layers below it, so that including an upper layer's
# header fails to compile.

# kn_include_root(VAR NAME DIR): makes the root in which DIR is reached as NAME/ and sets VAR
# to it. Roots are kept per folder of the build, so that NAME need only be unique there.
function(kn_include_root var name dir)
  set(root ${CMAKE_CURRENT_BINARY_DIR}/include-roots/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${dir} ${root}/${name} SYMBOLIC)
  set(${var} ${root} PARENT_SCOPE)
endfunction()

# kn_layers(PREFIX LAYER... [INCLUDE DIR...] [LINK LIB...]): for each layer folder LAYER
# (lowest first) an interface target PREFIX_LAYER_headers that gives the roots of that layer
# and the ones below it, and an object library PREFIX_LAYER from the .cpp files in the folder
# that uses them, DIR... and LIB.... Whoever builds on a layer (its tests, the layer above, a
# program) links PREFIX_LAYER_headers and sees no higher layer. Sets PREFIX_objects to the
# object files of every layer, for the one library they make. A layer in a subfolder
# ("services/lingu") is named with "_" for "/" (PREFIX_services_lingu) and its headers are
# reached with the last folder's name ("lingu/...").
function(kn_layers prefix)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "INCLUDE;LINK")
  set(roots)
  set(objects)
  foreach(layer ${arg_UNPARSED_ARGUMENTS})
    string(REPLACE "/" "_" id ${layer})
    get_filename_component(name ${layer} NAME)
    kn_include_root(root ${name} ${CMAKE_CURRENT_SOURCE_DIR}/${layer})
    list(APPEND roots ${root})
    add_library(${prefix}_${id}_headers INTERFACE)
    target_include_directories(${prefix}_${id}_headers INTERFACE ${roots} ${arg_INCLUDE})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.cpp)
    if(NOT sources)
      continue()
    endif()
    add_library(${prefix}_${id} OBJECT ${sources})
    target_link_libraries(${prefix}_${id} PRIVATE ${prefix}_${id}_headers ${arg_LINK})
    list(APPEND objects $<TARGET_OBJECTS:${prefix}_${id}>)
  endforeach()
  set(${prefix}_objects ${objects} PARENT_SCOPE)
endfunction()
