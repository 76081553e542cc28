# fennick_ui: the Qt Widgets pages, dialogs and controls; fennick: only main.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Network)
set(CMAKE_AUTOMOC ON)

add_library(fennick_ui STATIC
  app/aboutdlg.cpp
  app/messages.cpp
  app/optionsdlg.cpp
  app/tipdlg.cpp
  app/updatecheck.cpp
  app/weblinks.cpp
  controls/dialogbase.cpp
  controls/staticlink.cpp
)
target_include_directories(fennick_ui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(fennick_ui PUBLIC fennick_core Qt6::Widgets Qt6::Network)

add_executable(fennick app/main.cpp)
target_link_libraries(fennick PRIVATE fennick_ui)
install(TARGETS fennick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
