# fennick_ui: the Qt Widgets pages, dialogs and controls; fennick: only main.
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Network)
set(CMAKE_AUTOMOC ON)

add_library(fennick_ui STATIC
  app/aboutdlg.cpp
  app/appdirs.cpp
  app/deleteconfirmdlg.cpp
  app/initialsetupdlg.cpp
  app/leftform.cpp
  app/logindlg.cpp
  app/mainframe.cpp
  app/messages.cpp
  app/newuserdlg.cpp
  app/optionsdlg.cpp
  app/page.cpp
  app/qbdesktopapp.cpp
  app/qbdesktopview.cpp
  app/shellimages.cpp
  app/terminate.cpp
  app/tipdlg.cpp
  app/updatecheck.cpp
  app/weblinks.cpp
  controls/dialogbase.cpp
  controls/imagebutton.cpp
  controls/look.cpp
  controls/staticlink.cpp
  diet/dietpage.cpp
  goals/graphpage.cpp
  health/fitnesspage.cpp
  health/healthpage.cpp
  health/historypage.cpp
  health/journalpage.cpp
)
target_include_directories(fennick_ui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(fennick_ui PUBLIC fennick_core Qt6::Widgets Qt6::Network)

add_executable(fennick app/main.cpp)
target_link_libraries(fennick PRIVATE fennick_ui)
install(TARGETS fennick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
