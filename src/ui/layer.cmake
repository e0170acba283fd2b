vz_layer(vz_ui ui vz_audio vz_core vz_engine vz_graphics vz_player)
file(GLOB ui_screen_srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/ui/screens/*.cpp")
target_sources(vz_ui PRIVATE ${ui_screen_srcs})
