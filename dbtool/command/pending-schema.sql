CREATE TABLE playad ("index" INTEGER NOT NULL UNIQUE, begintime TEXT NOT NULL, playlist TEXT NOT NULL,
                     mute INTEGER NOT NULL, ad TEXT, week TEXT);
CREATE TABLE recycle (id INTEGER NOT NULL, file TEXT NOT NULL, ad TEXT);
CREATE TABLE slot (id INTEGER NOT NULL UNIQUE, start TEXT NOT NULL, "end" TEXT NOT NULL, week TEXT NOT NULL);
CREATE TABLE slotrecycle ("order" INTEGER NOT NULL, file TEXT NOT NULL, ad TEXT);
CREATE TABLE slotweek (week TEXT);
INSERT INTO slotweek VALUES ('一周七天'), ('星期日'), ('星期一'), ('星期二'), ('星期三'), ('星期四'), ('星期五'), ('星期六');
