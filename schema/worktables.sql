-- Work tables: temporary tables of each connection, so two workstations
-- never mix their rows. Made afresh whenever a connection opens.

-- Report work table. The leading column is a serial that keeps the order
-- of the fill; the program never sets it.
CREATE TEMP TABLE IF NOT EXISTS temp_report (
    id  INTEGER PRIMARY KEY AUTOINCREMENT,
    T1  TEXT COLLATE NOCASE, T2 TEXT COLLATE NOCASE, T3 TEXT COLLATE NOCASE,
    T4  TEXT COLLATE NOCASE, T5 TEXT COLLATE NOCASE, T6 TEXT COLLATE NOCASE,
    T7  TEXT COLLATE NOCASE, T8 TEXT COLLATE NOCASE, T9 TEXT COLLATE NOCASE,
    T10 TEXT COLLATE NOCASE,
    n1  DOUBLE, n2 DOUBLE, n3 DOUBLE, n4 DOUBLE, n5 DOUBLE
);
