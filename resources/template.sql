-- The template database DirAzuz.mty: the base tables of a new database, their keys and
-- indexes, and the rows the program expects. Columns and tables that the schema upgrade adds
-- at every open (bank details, member address fields, departments, Gemeente, Briewe) are left
-- to it. Statements end with ";" at the end of a line.

CREATE TABLE AccTypes (
  TypeNo LONG CONSTRAINT PK_AccTypes PRIMARY KEY,
  Description TEXT(50));

CREATE TABLE Accounts (
  AccNo TEXT(7) CONSTRAINT PK_Accounts PRIMARY KEY,
  AccType LONG,
  AccGroup YESNO,
  GroupNo INTEGER,
  MinorNo INTEGER,
  AccName TEXT(50),
  HeldAt TEXT(50),
  BankAccNo TEXT(20),
  DateCreated DATETIME,
  CreatedBy TEXT(10),
  AssetGroup LONG,
  LiabilityGroup LONG,
  LastStatementDate DATETIME,
  LastStatementNo TEXT(20),
  ClosingBalance CURRENCY);
CREATE INDEX idxAccountsGroupNo ON Accounts (GroupNo);

CREATE TABLE Transactions (
  TNo TEXT(20) CONSTRAINT PK_Transactions PRIMARY KEY,
  TDate DATETIME,
  TType TEXT(2),
  DocNo TEXT(20),
  TDetail TEXT(100),
  Status TEXT(1),
  Notes TEXT(255),
  LidNr TEXT(14),
  Wyk TEXT(50),
  CreatedBy TEXT(10),
  CreatedOn DATETIME);
-- The reports read the ledger through indexes alone: a period's transaction numbers by date,
-- and each line's date by its transaction number. The schema upgrade gives older files the
-- same shapes. The file keeps no planner statistics (no ANALYZE, no PRAGMA optimize): with
-- them SQLite puts a Bloom filter before each line's date lookup and reads the table instead
-- of this index, and the grouped reports take up to twice as long.
CREATE INDEX idxTransactionsTDate ON Transactions (TDate, TNo);
CREATE INDEX idxTransactionsTNoDate ON Transactions (TNo, TDate);
-- A member's transactions of a period, with their numbers, from this index alone: a member
-- statement reads some thousands of members' periods one after the other.
CREATE INDEX idxTransactionsLidNr ON Transactions (LidNr, TDate, TNo);
-- A document number proposed for a type is looked up here, so that a number the books already
-- hold is never proposed again, however many transactions they keep.
CREATE INDEX idxTransactionsDocNo ON Transactions (TType, DocNo);

CREATE TABLE TLines (
  TNo TEXT(20),
  TSeq LONG,
  AccNo TEXT(7),
  Amount CURRENCY,
  CONSTRAINT PK_TLines PRIMARY KEY (TNo, TSeq),
  CONSTRAINT FK_TLines_Transactions FOREIGN KEY (TNo) REFERENCES Transactions (TNo) ON DELETE CASCADE);
-- The key (TNo, TSeq) already serves every search for a transaction's lines and the relation;
-- a second index on TNo would only cost each line posted and deleted one more update. An
-- account's lines come with their transaction number and amount, so a grouped report sums
-- them in account order from this index alone.
CREATE INDEX idxTLinesAccNo ON TLines (AccNo, TNo, Amount);

CREATE TABLE BatchTransactions (
  Post YESNO,
  BatchNo TEXT(20),
  TNo TEXT(20) CONSTRAINT PK_BatchTransactions PRIMARY KEY,
  TType TEXT(2),
  DocNo TEXT(20),
  TDetail TEXT(100),
  Notes TEXT(255),
  LidNr TEXT(14),
  Wyk TEXT(50));
CREATE INDEX idxBatchTransactionsBatchNo ON BatchTransactions (BatchNo);

CREATE TABLE BatchTLines (
  TNo TEXT(20),
  TSeq LONG,
  AccNo TEXT(7),
  Amount CURRENCY,
  CONSTRAINT PK_BatchTLines PRIMARY KEY (TNo, TSeq),
  CONSTRAINT FK_BatchTLines_BatchTransactions FOREIGN KEY (TNo) REFERENCES BatchTransactions (TNo) ON DELETE CASCADE);
CREATE INDEX idxBatchTLinesAccNo ON BatchTLines (AccNo);

CREATE TABLE Budgets (
  AccNo TEXT(7),
  [Year] INTEGER,
  Total CURRENCY,
  M1 CURRENCY, M2 CURRENCY, M3 CURRENCY, M4 CURRENCY, M5 CURRENCY, M6 CURRENCY,
  M7 CURRENCY, M8 CURRENCY, M9 CURRENCY, M10 CURRENCY, M11 CURRENCY, M12 CURRENCY,
  CONSTRAINT PK_Budgets PRIMARY KEY (AccNo, [Year]));

CREATE TABLE Members (
  MemberNo TEXT(14) CONSTRAINT PK_Members PRIMARY KEY,
  Naam TEXT(150),
  Wyk TEXT(50),
  Gebdat DATETIME,
  LidNr LONG,
  Promises YESNO,
  Pick YESNO);
CREATE INDEX idxMembersNaam ON Members (Naam);
CREATE INDEX idxMembersWyk ON Members (Wyk);

CREATE TABLE Promises (
  MemberNo TEXT(14),
  [Year] INTEGER,
  AccNo TEXT(7),
  M1 CURRENCY, M2 CURRENCY, M3 CURRENCY, M4 CURRENCY, M5 CURRENCY, M6 CURRENCY,
  M7 CURRENCY, M8 CURRENCY, M9 CURRENCY, M10 CURRENCY, M11 CURRENCY, M12 CURRENCY,
  Special CURRENCY,
  CONSTRAINT PK_Promises PRIMARY KEY (MemberNo, [Year], AccNo));
CREATE INDEX idxPromisesAccNo ON Promises (AccNo);

CREATE TABLE PrevTransactions (
  tNo AUTOINCREMENT CONSTRAINT PK_PrevTransactions PRIMARY KEY,
  AccNo TEXT(7),
  DocNo TEXT(20),
  TType TEXT(2),
  TDetail TEXT(100),
  Amount CURRENCY);
CREATE INDEX idxPrevTransactionsAccNo ON PrevTransactions (AccNo);

CREATE TABLE Batches (
  BatchNo TEXT(20) CONSTRAINT PK_Batches PRIMARY KEY,
  BatchName TEXT(50) CONSTRAINT UQ_BatchName UNIQUE,
  LastPost DATETIME);

CREATE TABLE SerialNumbers (
  KeyName TEXT(20) CONSTRAINT PK_SerialNumbers PRIMARY KEY,
  SerialNo TEXT(20),
  AlphaNumeric YESNO);

CREATE TABLE Options (
  TID TEXT(20) CONSTRAINT PK_Options PRIMARY KEY,
  TOption TEXT(100),
  TValue TEXT(255));

-- Password holds a salted Argon2id hash, never the password itself.
CREATE TABLE Users (
  Fullname TEXT(50),
  Name TEXT(10) CONSTRAINT PK_Users PRIMARY KEY,
  [Password] TEXT(255),
  Members YESNO,
  Users YESNO,
  [Print] YESNO,
  Accounts YESNO,
  Budgets YESNO,
  Journals YESNO,
  Cheques YESNO,
  Receipts YESNO,
  Deposits YESNO,
  Batches YESNO,
  Recon YESNO,
  YearEnd YESNO,
  Settings YESNO);

CREATE TABLE BalanceGroups (
  GroupNo LONG CONSTRAINT PK_BalanceGroups PRIMARY KEY,
  GroupName TEXT(100),
  [Position] INTEGER);

-- What each member gave per account, month and ward (the ward stands on the transaction, as
-- it was when the money came in).
CREATE VIEW qryWyksInkomste AS
SELECT TLines.AccNo, Format$(Transactions.TDate, 'yyyymm') AS TheMonth, Transactions.Wyk,
       Members.MemberNo, Members.Naam AS TheName, Sum(TLines.Amount) AS MTotal
FROM (Transactions INNER JOIN TLines ON Transactions.TNo = TLines.TNo)
     INNER JOIN Members ON Transactions.LidNr = Members.MemberNo
GROUP BY TLines.AccNo, Format$(Transactions.TDate, 'yyyymm'), Transactions.Wyk, Members.MemberNo, Members.Naam;

INSERT INTO AccTypes (TypeNo, Description) VALUES (1, 'Grootboek|Ledger');
INSERT INTO AccTypes (TypeNo, Description) VALUES (2, 'Balansstaat|Balance sheet');
INSERT INTO AccTypes (TypeNo, Description) VALUES (3, 'Inkomste en uitgawes|Income and expenditure');
INSERT INTO AccTypes (TypeNo, Description) VALUES (100, 'Rekening|Account');
INSERT INTO AccTypes (TypeNo, Description) VALUES (110, 'Bankrekening|Bank account');
INSERT INTO AccTypes (TypeNo, Description) VALUES (120, 'Kontant|Cash');

INSERT INTO BalanceGroups (GroupNo, GroupName, [Position]) VALUES (100, 'Laste|Liabilities', 1);
INSERT INTO BalanceGroups (GroupNo, GroupName, [Position]) VALUES (500, 'Bates|Assets', 1);

INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) VALUES ('TNO', '0', False);
INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) VALUES ('BTNO', '0', False);
INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) VALUES ('BATCH', '0', False);
INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) VALUES ('CHEQUE', '0', False);
INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) VALUES ('RECEIPT', '0', False);
INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) VALUES ('JOURNAL', '0', False);
INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) VALUES ('DEPOSIT', '0', False);
INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) VALUES ('BCHEQUE', '0', False);
INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) VALUES ('BRECEIPT', '0', False);
INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) VALUES ('BJOURNAL', '0', False);
INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) VALUES ('BDEPOSIT', '0', False);

INSERT INTO Options (TID, TOption, TValue) VALUES ('YearStart', 'Eerste maand van die finansiële jaar|First month of the financial year', '3');
INSERT INTO Options (TID, TOption, TValue) VALUES ('Language', 'Taal (0 Afrikaans, 1 Engels)|Language (0 Afrikaans, 1 English)', '1');
INSERT INTO Options (TID, TOption, TValue) VALUES ('ReceiptPrint', 'Druk kwitansies (1 nooit, 2 op aanvraag, 3 altyd)|Print receipts (1 never, 2 on demand, 3 always)', '2');
INSERT INTO Options (TID, TOption, TValue) VALUES ('ReceiptFile', 'Beeld op kwitansie (volle pad)|Image on receipts (full path)', '');
INSERT INTO Options (TID, TOption, TValue) VALUES ('ReceiptImage', 'Beeld op kwitansie (lêernaam)|Image on receipts (file name)', '');

-- The first user, with every right. The build puts in the hash of the initial password.
INSERT INTO Users (Fullname, Name, [Password], Members, Users, [Print], Accounts, Budgets, Journals, Cheques, Receipts, Deposits, Batches, Recon, YearEnd, Settings)
VALUES ('Administrateur', 'ADMIN', :AdminPasswordHash, True, True, True, True, True, True, True, True, True, True, True, True, True);
