-- The play-list database play.mdb: the five tables that the list manager writes and the
-- player reads. Built into the program folder at build time (resources/database.cmake).
--
-- Field types and how they are stored:
--   Long       INTEGER, a signed 32-bit value
--   Date/Time  DATETIME, stored as the number of days since 30 December 1899 (a REAL; the
--              time of day is the fraction, so a time alone has date part zero)
--   Text       VARCHAR(255), at most 255 characters
--   Yes/No     BOOLEAN, 0 or 1, never null
--
-- The codes that must be unique (playad.index, slot.id) are the tables' row keys. A row
-- key that is left out would be numbered by the engine, which hands the trigger -1 for it:
-- the triggers refuse that, since every code is zero or more.

PRAGMA page_size = 1024;                -- small pages: each stored row writes less
PRAGMA application_id = 1347174745;     -- marks a play-list database of this system
PRAGMA journal_mode = WAL;              -- readers and one writer at the same time

CREATE TABLE playad (
    "index"   INTEGER PRIMARY KEY NOT NULL CHECK ("index" BETWEEN 0 AND 2147483647),
    begintime DATETIME,
    playlist  VARCHAR(255) CHECK (length(playlist) <= 255),
    mute      BOOLEAN NOT NULL DEFAULT 0 CHECK (mute IN (0, 1)),
    ad        VARCHAR(255) CHECK (length(ad) <= 255),
    week      VARCHAR(255) CHECK (length(week) <= 255)
);
CREATE TRIGGER playad_index_required BEFORE INSERT ON playad WHEN NEW."index" = -1
BEGIN
    SELECT RAISE(ABORT, 'NOT NULL constraint failed: playad.index');
END;

CREATE TABLE recycle (
    id   INTEGER CHECK (id BETWEEN -2147483648 AND 2147483647),
    file VARCHAR(255) CHECK (length(file) <= 255),
    ad   VARCHAR(255) CHECK (length(ad) <= 255)
);

CREATE TABLE slot (
    id    INTEGER PRIMARY KEY NOT NULL CHECK (id BETWEEN 0 AND 2147483647),
    start DATETIME,
    "end" DATETIME,
    week  VARCHAR(255) CHECK (length(week) <= 255)
);
CREATE TRIGGER slot_id_required BEFORE INSERT ON slot WHEN NEW.id = -1
BEGIN
    SELECT RAISE(ABORT, 'NOT NULL constraint failed: slot.id');
END;

CREATE TABLE slotrecycle (
    "order" INTEGER CHECK ("order" BETWEEN -2147483648 AND 2147483647),
    file    VARCHAR(255) CHECK (length(file) <= 255),
    ad      VARCHAR(255) CHECK (length(ad) <= 255)
);

CREATE TABLE slotweek (
    week VARCHAR(255) CHECK (length(week) <= 255)
);
INSERT INTO slotweek (week) VALUES
    ('一周七天'), ('星期日'), ('星期一'), ('星期二'), ('星期三'), ('星期四'), ('星期五'), ('星期六');
