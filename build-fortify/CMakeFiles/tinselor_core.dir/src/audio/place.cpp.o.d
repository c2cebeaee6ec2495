CMakeFiles/tinselor_core.dir/src/audio/place.cpp.o: \
 ../src/audio/place.cpp /usr/include/stdc-predef.h ../src/audio/place.h
