vz_layer(vz_platform platform vz_core vz_engine vz_player vz_ui)
# The publisher binding and its simulated SDK live one folder down.
file(GLOB _platform_kirali CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/platform/kirali/*.cpp")
target_sources(vz_platform PRIVATE ${_platform_kirali})
