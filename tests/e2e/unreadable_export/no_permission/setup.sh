# The afternoon export is there but nobody may read it.
chmod 000 asc/asc_du.xml
