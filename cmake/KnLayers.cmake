# Layers that the build enforces. A layer's headers are reached with the layer's name as their
# folder ("foundation/bitmap.h"); each layer gets an include root of its own in the build
# folder, which holds nothing but a link of that name to the layer's folder. A target is given
# the roots of its own layer and of the layers below it, so that including an upper layer's
# header fails to compile.

# kn_include_root(VAR NAME DIR): makes the root in which DIR is reached as NAME/ and sets VAR
# to it. Roots are kept per folder of the build, so that NAME need only be unique there. A NAME
# with folders in it ("views/grid") is reached with all of them ("views/grid/gridrow.h").
function(kn_include_root var name dir)
  string(REPLACE "/" "_" flat ${name})
  set(root ${CMAKE_CURRENT_BINARY_DIR}/include-roots/${flat})
  get_filename_component(parent ${root}/${name} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${dir} ${root}/${name} SYMBOLIC)
  set(${var} ${root} PARENT_SCOPE)
endfunction()

# kn_layers(PREFIX LAYER... [INCLUDE DIR...] [LINK LIB...]): for each layer folder LAYER
# (lowest first) an interface target PREFIX_LAYER_headers that gives the roots of that layer
# and the ones below it, and an object library PREFIX_LAYER from the .cpp files in the folder
# that uses them, DIR... and LIB.... Whoever builds on a layer (its tests, the layer above, a
# program) links PREFIX_LAYER_headers and sees no higher layer. Sets PREFIX_objects to the
# object files of every layer, for the one library they make. A layer in a subfolder
# ("views/grid") has the targets PREFIX_views_grid_headers and PREFIX_views_grid; a layer whose
# folder does not exist yet has its headers target only, so that it joins when it appears.
function(kn_layers prefix)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "INCLUDE;LINK")
  set(roots)
  set(objects)
  foreach(layer ${arg_UNPARSED_ARGUMENTS})
    string(REPLACE "/" "_" target ${prefix}_${layer})
    kn_include_root(root ${layer} ${CMAKE_CURRENT_SOURCE_DIR}/${layer})
    list(APPEND roots ${root})
    add_library(${target}_headers INTERFACE)
    target_include_directories(${target}_headers INTERFACE ${roots} ${arg_INCLUDE})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.cpp)
    if(NOT sources)
      continue()
    endif()
    add_library(${target} OBJECT ${sources})
    target_link_libraries(${target} PRIVATE ${target}_headers ${arg_LINK})
    list(APPEND objects $<TARGET_OBJECTS:${target}>)
  endforeach()
  set(${prefix}_objects ${objects} PARENT_SCOPE)
endfunction()
