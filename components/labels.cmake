# The version-information component and the two label widgets of the about box.
add_library(talvo_components STATIC
  ${CMAKE_CURRENT_LIST_DIR}/PelVersionInfo.cpp ${CMAKE_CURRENT_LIST_DIR}/PelVersionInfo.h
  ${CMAKE_CURRENT_LIST_DIR}/PelLinkLabel.cpp ${CMAKE_CURRENT_LIST_DIR}/PelLinkLabel.h
  ${CMAKE_CURRENT_LIST_DIR}/PelLabel.cpp ${CMAKE_CURRENT_LIST_DIR}/PelLabel.h)
target_include_directories(talvo_components PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(talvo_components PUBLIC talvo_platform Qt6::Widgets)
