vz_layer(vz_graphics graphics vz_engine)
