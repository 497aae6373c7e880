# A folder stands where the main export should be.
mkdir asc/asc.xml
