mkdir asc
