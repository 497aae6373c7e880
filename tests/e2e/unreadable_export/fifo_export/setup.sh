# A named pipe stands where the main export should be: with nobody
# writing to it, a reader that waited would wait for ever.
mkfifo asc/asc.xml
