# The timetable lives elsewhere than where the program starts: on a shared
# drive, in a folder whose name has a space and accented letters.
mkdir -p "közös meghajtó/iskola"
mv asc "közös meghajtó/iskola/asc"
