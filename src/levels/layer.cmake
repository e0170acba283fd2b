vz_layer(vz_levels levels vz_audio vz_core vz_engine vz_player vz_ui)
# Each level lives in a folder of its own under src/levels.
file(GLOB level_srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/levels/*/*.cpp")
target_sources(vz_levels PRIVATE ${level_srcs})
