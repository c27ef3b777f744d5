// Statements in the dialect users type, with odd spacing, letter case and quoting, and the
// schema under which their SQLite renderings prepare. The round-trip tests and the parser's
// benchmark both run over this table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>

#include "tbesqlparser.h"

// Pairs each SQL text with the statement type its parse tree must report and with whether its
// SQLite rendering compiles against the schema string below. The texts, the schema and the row
// count are inline constants, so several test programs can include the header and share one
// definition without setup code. A consumer walks the array up to the count, parses each text,
// compares the type, and where the flag is set prepares the rendering on a database built from the
// schema. The schema and the rows must change together, because a row that names an absent table
// or column no longer prepares.
struct TbeStatementRow {
  const char* pSql;
  uint16_t nType;  // the tree's statement type
  bool bSqlite;    // the SQLite rendering prepares under kTbeSqliteSchema
};

// The adjacent literals join into one script of several statements, so it needs a call that runs a
// whole script; sqlite3_prepare_v2 compiles just the first statement. Archive must come before
// OldIndex, which is built on it. Customer's seven columns match the seven values of the INSERT
// that has no column list, so an eighth column would stop that row from preparing. OldIndex exists
// for DROP INDEX to find, while NewTable, "New Table", NameIndex and CityIndex must stay absent
// because rows create them. The doubled quotes give a column whose name is Unit "Price", with the
// quotes in it.
inline constexpr const char* kTbeSqliteSchema =
    "CREATE TABLE Customer (Id INTEGER PRIMARY KEY, Name TEXT, City TEXT, Country TEXT,"
    " Born DATE, Active BOOLEAN, Balance REAL);"
    "CREATE TABLE Orders (Id INTEGER PRIMARY KEY, CustomerId INTEGER, Amount REAL,"
    " OrderDate DATE, Status TEXT, Note TEXT);"
    "CREATE TABLE Item (Id INTEGER, OrderId INTEGER, Product TEXT, Qty INTEGER, Price REAL);"
    "CREATE TABLE \"Order Lines\" (\"Line No\" INTEGER, \"Unit \"\"Price\"\"\" REAL, Text TEXT);"
    "CREATE TABLE Archive (Id INTEGER, Name TEXT, City TEXT);"
    "CREATE INDEX OldIndex ON Archive (Id);";

// A short name for the type that the SELECT rows share. The UNION rows carry it too, so a union is
// expected to report the same statement type as a plain select, although its tree has a different
// root rule. Being constexpr without inline, it has internal linkage and each source file gets its
// own copy; the inline table below uses just its value, so its definition stays the same
// everywhere.
constexpr uint16_t kSel = TBE_STATEMENT_SELECT;

// The rows are meant to be prepared, not stepped, on one database: running DROP TABLE Archive
// would also remove OldIndex, which a later row drops. C++ escapes come off first, so the ESCAPE
// row reaches the parser as 'a\_%' with a single backslash. Some rows guard the meaning of a
// rendering: in Id = 2 OR Id = 3 AND Name = 'x' the AND binds first, and - -Amount must keep its
// two signs apart, since SQL reads -- as the start of a comment. A new row needs the flag false if
// SQLite cannot compile its rendering.
inline constexpr TbeStatementRow kTbeStatements[] = {
    // Select lists, names and quoting.
    {"SELECT * FROM Customer", kSel, true},
    {"select * from customer", kSel, true},
    {"SeLeCt   Name ,City\n FROM\tCustomer", kSel, true},
    {"SELECT*FROM Customer WHERE(Id=1)AND(Name='x')", kSel, true},
    {"SELECT Customer.Name, Customer.City FROM Customer", kSel, true},
    {"SELECT c.Name FROM Customer c", kSel, true},
    {"SELECT c.Name FROM Customer AS c", kSel, true},
    {"SELECT c.* , o.Amount FROM Customer c, Orders o WHERE c.Id = o.CustomerId", kSel, true},
    {"SELECT *, Name FROM Customer", kSel, true},
    {"SELECT \"Name\", \"City\" FROM \"Customer\"", kSel, true},
    {"SELECT \"Line No\", \"Unit \"\"Price\"\"\" FROM \"Order Lines\"", kSel, true},
    {"SELECT \"Customer\".\"Name\" FROM \"Customer\" ORDER BY \"Customer\".\"Name\" ASC", kSel,
     true},
    {"SELECT Name FROM main.Customer", kSel, true},
    {"SELECT Name FROM cat.main.Customer", kSel, false},  // SQLite has no catalogs
    {"SELECT DISTINCT City FROM Customer", kSel, true},
    {"SELECT ALL City FROM Customer", kSel, true},
    {"SELECT Name AS CustomerName, City Town FROM Customer", kSel, true},
    {"SELECT Name AS key, City count FROM Customer d", kSel, true},
    // Conditions.
    {"SELECT Name FROM Customer WHERE City = 'Bonn'", kSel, true},
    {"SELECT Name FROM Customer WHERE Name = 'O''Brien'", kSel, true},
    {"SELECT Name FROM Customer WHERE Id <> 5 AND Id != 6", kSel, true},
    {"SELECT * FROM Customer WHERE Id < 10 OR Id >= 100", kSel, true},
    {"SELECT * FROM Customer WHERE Id <= 3 AND Balance > 1.5", kSel, true},
    {"SELECT * FROM Customer WHERE NOT Active = 1", kSel, true},
    {"SELECT * FROM Customer WHERE NOT (Id = 1 OR Id = 2)", kSel, true},
    {"SELECT * FROM Customer WHERE (City = 'A' OR City = 'B') AND Country = 'DE'", kSel, true},
    {"SELECT * FROM Customer WHERE ((Id = 1))", kSel, true},
    {"SELECT * FROM Customer WHERE (((Id = 1) OR (Id = 2)) AND ((Name = 'x')))", kSel, true},
    {"SELECT * FROM Customer WHERE (Name = 'a') AND ((City = 'b') OR (City = 'c'))", kSel, true},
    {"SELECT * FROM Customer WHERE Id = 1 OR Id = 2 OR Id = 3 AND Name = 'x' OR Id = 4", kSel,
     true},
    {"SELECT * FROM Customer WHERE Id + 1 = 2 * Id - 3", kSel, true},
    {"SELECT * FROM Customer WHERE Name LIKE 'A%'", kSel, true},
    {"SELECT * FROM Customer WHERE Name NOT LIKE '%z'", kSel, true},
    {"SELECT * FROM Customer WHERE Name LIKE 'a\\_%' ESCAPE '\\'", kSel, true},
    {"SELECT * FROM Customer WHERE Name LIKE 'a!_%' {escape '!'}", kSel, true},
    {"SELECT * FROM Customer WHERE Name LIKE :pattern", kSel, true},
    {"SELECT * FROM Customer WHERE City IS NULL", kSel, true},
    {"SELECT * FROM Customer WHERE City is not null", kSel, true},
    {"SELECT * FROM Customer WHERE City = NULL", kSel, true},
    {"SELECT * FROM Customer WHERE Id BETWEEN 1 AND 10", kSel, true},
    {"SELECT * FROM Customer WHERE Id NOT BETWEEN 1 AND 10 AND City = 'x'", kSel, true},
    {"SELECT * FROM Customer WHERE Id IN (1, 2, 3)", kSel, true},
    {"SELECT * FROM Customer WHERE Id NOT IN (SELECT CustomerId FROM Orders)", kSel, true},
    {"SELECT * FROM Customer c WHERE EXISTS (SELECT * FROM Orders o WHERE o.CustomerId = c.Id)",
     kSel, true},
    {"SELECT * FROM Customer WHERE NOT EXISTS (SELECT Id FROM Orders)", kSel, true},
    {"SELECT Name, (SELECT COUNT(*) FROM Orders o WHERE o.CustomerId = c.Id) FROM Customer c", kSel,
     true},
    {"SELECT * FROM Customer WHERE Balance > (SELECT AVG(Amount) FROM Orders)", kSel, true},
    {"SELECT t.Name FROM Customer t WHERE t.Id IN (SELECT o.CustomerId FROM Orders o WHERE "
     "o.Amount > 100 ORDER BY o.Amount)",
     kSel, true},
    // Values.
    {"SELECT Amount * 2 + 1, -Amount, Amount / 3 - 1 FROM Orders", kSel, true},
    {"SELECT Name || ', ' || City FROM Customer", kSel, true},
    {"SELECT (Amount + 1) * 2, Amount - (1 - 2) FROM Orders", kSel, true},
    {"SELECT - -Amount, -(-Amount), +Amount FROM Orders", kSel, true},
    {"SELECT 1.5, .5, 2., 1e3, 2.5E-2, 007 FROM Customer", kSel, true},
    {"SELECT COUNT(*) FROM Customer", kSel, true},
    {"SELECT COUNT(DISTINCT City), MIN(Id), MAX(Id), SUM(Balance), AVG(ALL Balance) FROM Customer",
     kSel, true},
    {"SELECT upper(Name), lower(City), length(Name) FROM Customer", kSel, true},
    {"SELECT {fn UCASE(Name)}, {fn lcase(City)} FROM Customer", kSel, true},
    {"SELECT {fn CONCAT(Name, City)}, {fn CONCAT(Name || 'x', 'y')} FROM Customer", kSel, true},
    {"SELECT {fn SUBSTRING(Name, 1, 3)}, {fn LEFT(Name, 2)} FROM Customer", kSel, true},
    {"SELECT {fn NOW()}, {fn CURDATE()}, {fn CURTIME()} FROM Customer", kSel, true},
    {"SELECT {fn MOD(Id + 1, 3)} FROM Customer", kSel, true},
    // Grouping, ordering, unions.
    {"SELECT City, COUNT(*) FROM Customer GROUP BY City", kSel, true},
    {"SELECT City, Country, COUNT(*) FROM Customer GROUP BY City, Country HAVING COUNT(*) > 1",
     kSel, true},
    {"SELECT * FROM Customer ORDER BY Name", kSel, true},
    {"SELECT * FROM Customer ORDER BY Name ASC, City DESC", kSel, true},
    {"SELECT Name, City FROM Customer ORDER BY 2 DESC, 1", kSel, true},
    {"SELECT c.Name FROM Customer c ORDER BY c.Name desc", kSel, true},
    {"SELECT Name FROM Customer UNION SELECT Name FROM Archive", kSel, true},
    {"SELECT Name FROM Customer UNION ALL SELECT Name FROM Archive ORDER BY 1", kSel, true},
    {"SELECT Id FROM Customer UNION SELECT Id FROM Orders UNION ALL SELECT Id FROM Item", kSel,
     true},
    // Joins.
    {"SELECT * FROM Customer c INNER JOIN Orders o ON c.Id = o.CustomerId", kSel, true},
    {"SELECT * FROM Customer c JOIN Orders o ON c.Id = o.CustomerId", kSel, true},
    {"SELECT * FROM Customer c LEFT JOIN Orders o ON c.Id = o.CustomerId", kSel, true},
    {"SELECT * FROM Customer c LEFT OUTER JOIN Orders o ON c.Id = o.CustomerId WHERE o.Id IS NULL",
     kSel, true},
    {"SELECT * FROM Orders o RIGHT OUTER JOIN Customer c ON c.Id = o.CustomerId", kSel, true},
    {"SELECT * FROM Customer c LEFT JOIN Orders o ON c.Id = o.CustomerId LEFT JOIN Item i ON "
     "i.OrderId = o.Id AND i.Qty > 0",
     kSel, true},
    {"SELECT * FROM {oj Customer c LEFT OUTER JOIN Orders o ON c.Id = o.CustomerId}", kSel, true},
    {"SELECT * FROM {OJ Customer c LEFT OUTER JOIN Orders o ON c.Id = o.CustomerId}, Item", kSel,
     true},
    {"SELECT \"Customer\".\"Name\" FROM \"Customer\" Customer,\"Orders\" Orders WHERE "
     "(\"Customer\".\"Id\" = \"Orders\".\"CustomerId\") AND ((\"Orders\".\"Amount\"= 5) OR "
     "(\"Orders\".\"Amount\"= 7)) ORDER BY \"Customer\".\"Name\" ASC",
     kSel, true},
    // Literals and parameters.
    {"SELECT * FROM Orders WHERE OrderDate = {d '2024-01-31'}", kSel, true},
    {"SELECT * FROM Orders WHERE OrderDate > {ts '2024-01-31 10:00:00'} AND Note < {t '12:00:00'}",
     kSel, true},
    {"SELECT * FROM Orders WHERE OrderDate = #1/31/2024#", kSel, true},
    {"SELECT * FROM Orders WHERE OrderDate >= #2024-01-31 08:30#", kSel, true},
    {"SELECT * FROM Customer WHERE Id = ?", kSel, true},
    {"SELECT * FROM Customer WHERE Id = ? AND Name = ?", kSel, true},
    {"SELECT * FROM Customer WHERE Name = :name OR City = :NAME", kSel, true},
    {"SELECT * FROM Customer WHERE Name = [Customer name] AND Id > :min", kSel, true},
    {"SELECT * FROM Customer WHERE Active = TRUE OR Active = false", kSel, true},
    {"SELECT * FROM Customer -- all of them\n WHERE Id = 1 /* one */", kSel, true},
    {"SELECT * FROM Customer;", kSel, true},
    // The other statements.
    {"INSERT INTO Customer (Id, Name) VALUES (1, 'Ann')", TBE_STATEMENT_INSERT, true},
    {"insert into Customer values (2, 'Bob', 'Bonn', 'DE', {d '1990-05-01'}, TRUE, -1.5)",
     TBE_STATEMENT_INSERT, true},
    {"INSERT INTO Archive (Id, Name, City) SELECT Id, Name, City FROM Customer WHERE Active = TRUE",
     TBE_STATEMENT_INSERT, true},
    {"INSERT INTO Customer (Id, Name) VALUES (?, :name)", TBE_STATEMENT_INSERT, true},
    {"UPDATE Customer SET Name = 'x', City = NULL WHERE Id = 1", TBE_STATEMENT_UPDATE, true},
    {"UPDATE Orders SET Amount = Amount * 1.1", TBE_STATEMENT_UPDATE, true},
    {"update Customer set Balance = ? where Id = [id]", TBE_STATEMENT_UPDATE, true},
    {"DELETE FROM Customer WHERE Id = 1", TBE_STATEMENT_DELETE, true},
    {"DELETE FROM Orders", TBE_STATEMENT_DELETE, true},
    {"CREATE TABLE NewTable (Id INTEGER PRIMARY KEY, Name VARCHAR(50) NOT NULL, Price DECIMAL(10, "
     "2) DEFAULT 0, Born DATE, Note LONGVARCHAR NULL)",
     TBE_STATEMENT_CREATE_TABLE, true},
    {"create table \"New Table\" (\"A B\" char(10) unique, x double precision default -1.5, "
     "PRIMARY KEY (\"A B\"), UNIQUE (x))",
     TBE_STATEMENT_CREATE_TABLE, true},
    {"DROP TABLE Archive", TBE_STATEMENT_DROP_TABLE, true},
    {"CREATE INDEX NameIndex ON Customer (Name)", TBE_STATEMENT_CREATE_INDEX, true},
    {"CREATE UNIQUE INDEX CityIndex ON Customer (City DESC, Country ASC)",
     TBE_STATEMENT_CREATE_INDEX, true},
    {"DROP INDEX OldIndex", TBE_STATEMENT_DROP_INDEX, true},
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a test parameter or a
// failed value, so it must stay in the namespace of TbeStatementRow, here the global one. Without
// it the struct would be shown as raw bytes, as it has no stream operator. The SQL alone is enough
// to find the row; the type and the flag are left out. pSql must not be null, because streaming a
// null character pointer is undefined, and each row of the table meets this with a literal.
inline void PrintTo(const TbeStatementRow& rRow, std::ostream* pOut) { *pOut << rRow.pSql; }

// Divides the bytes of the whole array by the bytes of one row, so the count follows the table
// when rows are added or removed. Padding is part of both sizes and the division is exact: three
// rows of 16 bytes would give 48 / 16 = 3. It works because the array type is visible here; the
// same expression on a pointer to the first row would divide the size of a pointer instead. As a
// compile-time constant it can also serve as an array bound.
inline constexpr size_t kTbeStatementCount = sizeof kTbeStatements / sizeof kTbeStatements[0];
