vz_layer(vz_pathfinding pathfinding vz_engine)
