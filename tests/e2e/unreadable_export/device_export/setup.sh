# The main export is a link to a device that never ends.
ln -s /dev/zero asc/asc.xml
