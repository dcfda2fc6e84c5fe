-- The five play-list tables in a SQL Server catalog named play, for the player's server list
-- source. Run once by the administrator of the server, for example:
--   sqlcmd -S server -U admin -i play-sqlserver.sql
-- then give the player's login read and write rights on the five tables:
--   USE play; CREATE USER player FOR LOGIN player; ALTER ROLE db_datareader ADD MEMBER player;
--   ALTER ROLE db_datawriter ADD MEMBER player;
--
-- Long is int, Date/Time datetime (a time of day on 30 December 1899), Text nvarchar(255),
-- Yes/No bit. The names index, order, end and file are reserved by the server; the player
-- quotes them. The tables whose rows have no code of their own carry a column rowkey
-- numbered by the server: the key by which the player stores a changed row (the file of a
-- rotation row); it never shows in the player.

CREATE DATABASE play;
GO
USE play;
GO

CREATE TABLE playad (
    [index]   int NOT NULL PRIMARY KEY CHECK ([index] >= 0),
    begintime datetime NULL,
    playlist  nvarchar(255) NULL,
    mute      bit NOT NULL DEFAULT 0,
    ad        nvarchar(255) NULL,
    week      nvarchar(255) NULL
);

CREATE TABLE recycle (
    id     int NULL,
    [file] nvarchar(255) NULL,
    ad     nvarchar(255) NULL,
    rowkey int IDENTITY(1, 1) NOT NULL PRIMARY KEY
);

CREATE TABLE slot (
    id    int NOT NULL PRIMARY KEY CHECK (id >= 0),
    start datetime NULL,
    [end] datetime NULL,
    week  nvarchar(255) NULL
);

CREATE TABLE slotrecycle (
    [order] int NULL,
    [file]  nvarchar(255) NULL,
    ad      nvarchar(255) NULL,
    rowkey  int IDENTITY(1, 1) NOT NULL PRIMARY KEY
);

CREATE TABLE slotweek (
    week   nvarchar(255) NULL,
    rowkey int IDENTITY(1, 1) NOT NULL PRIMARY KEY
);
INSERT INTO slotweek (week) VALUES
    (N'一周七天'), (N'星期日'), (N'星期一'), (N'星期二'), (N'星期三'), (N'星期四'), (N'星期五'), (N'星期六');
GO
