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

# kn_layers(PREFIX LAYER... [INCLUDE DIR...] [LINK LIB...]): one object library PREFIX_LAYER
# per layer folder LAYER (lowest first) from the .cpp files in it, each seeing the roots of its
# own and the lower layers and DIR..., and linked with LIB... Sets PREFIX_roots to all the
# roots (lowest first) and PREFIX_objects to the object files of every layer, for the one
# library they make.
function(kn_layers prefix)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "INCLUDE;LINK")
  set(roots)
  set(objects)
  foreach(layer ${arg_UNPARSED_ARGUMENTS})
    kn_include_root(root ${layer} ${CMAKE_CURRENT_SOURCE_DIR}/${layer})
    list(APPEND roots ${root})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.cpp)
    if(NOT sources)
      continue()
    endif()
    add_library(${prefix}_${layer} OBJECT ${sources})
    target_include_directories(${prefix}_${layer} PRIVATE ${roots} ${arg_INCLUDE})
    target_link_libraries(${prefix}_${layer} PRIVATE ${arg_LINK})
    list(APPEND objects $<TARGET_OBJECTS:${prefix}_${layer}>)
  endforeach()
  set(${prefix}_roots ${roots} PARENT_SCOPE)
  set(${prefix}_objects ${objects} PARENT_SCOPE)
endfunction()
