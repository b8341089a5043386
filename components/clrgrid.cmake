# talvo_clrgrid: TPelColorStringGrid, the string grid with a per-cell colour hook.
add_library(talvo_clrgrid STATIC
  ${CMAKE_CURRENT_LIST_DIR}/PelClrgrid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PelClrgrid.h)
target_include_directories(talvo_clrgrid PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(talvo_clrgrid PUBLIC Qt6::Widgets)
