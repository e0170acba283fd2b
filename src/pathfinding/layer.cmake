vz_layer(vz_pathfinding pathfinding vz_engine)
# The route search is the game's one hot loop of its own: optimised for speed even where the
# rest of a release build is optimised for size.
target_compile_options(vz_pathfinding PRIVATE $<$<CONFIG:Release,MinSizeRel>:-O2>)
