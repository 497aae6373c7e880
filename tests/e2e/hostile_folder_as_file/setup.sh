# A folder stands where the main export should be.
mkdir -p asc/asc.xml
