-- Master data: the cat kinds and the player levels.
-- stage_no: the normal stage whose clear awards the cat, or -1 event only, -2 bought,
-- -3 mixing, -4 at the start, -5 on a continue, -6 badges, -7 love.
-- condition_patterns1 of a mixing kind: its chance in percent at each mix while not owned.
CREATE TABLE mst_cat (id INTEGER PRIMARY KEY NOT NULL, name TEXT, name_en TEXT, image_id INTEGER NOT NULL,
  stage_no INTEGER NOT NULL, condition_patterns1 INTEGER NOT NULL DEFAULT 0, condition_patterns1_value INTEGER NOT NULL DEFAULT 0,
  condition_patterns2 INTEGER NOT NULL DEFAULT 0, condition_patterns2_value INTEGER NOT NULL DEFAULT 0,
  condition_patterns3 INTEGER NOT NULL DEFAULT 0, condition_patterns3_value INTEGER NOT NULL DEFAULT 0,
  description TEXT, description_en TEXT);
CREATE TABLE mst_level (id INTEGER PRIMARY KEY NOT NULL, star INTEGER NOT NULL, item_type INTEGER NOT NULL,
  item_num INTEGER NOT NULL);

INSERT INTO mst_cat VALUES (1, 'ミケ', 'Mike', 1, -4, 0, 0, 0, 0, 0, 0, 'はじめて来た人を出迎える三毛猫。', 'A calico who greets every newcomer.');
INSERT INTO mst_cat VALUES (2, 'トラ', 'Tora', 2, 5, 1, 5, 0, 0, 0, 0, 'しましま模様が自慢の茶トラ。', 'A ginger tabby proud of his stripes.');
INSERT INTO mst_cat VALUES (3, 'クロ', 'Kuro', 3, 10, 1, 10, 0, 0, 0, 0, '夜になると目が光る黒猫。', 'A black cat whose eyes glow at night.');
INSERT INTO mst_cat VALUES (4, 'シロ', 'Shiro', 4, 15, 1, 15, 0, 0, 0, 0, '雪のように白いふわふわの猫。', 'A fluffy cat as white as snow.');
INSERT INTO mst_cat VALUES (5, 'ハチ', 'Hachi', 5, 20, 1, 20, 0, 0, 0, 0, '顔がハチワレ模様の元気な猫。', 'A lively cat with a split-face pattern.');
INSERT INTO mst_cat VALUES (6, 'サバ', 'Saba', 6, 25, 1, 25, 0, 0, 0, 0, '青みがかったサバトラの猫。', 'A bluish mackerel tabby.');
INSERT INTO mst_cat VALUES (7, 'キジ', 'Kiji', 7, 30, 1, 30, 0, 0, 0, 0, '野原を駆け回るキジトラ。', 'A brown tabby who runs through the fields.');
INSERT INTO mst_cat VALUES (8, 'モモ', 'Momo', 8, 35, 1, 35, 0, 0, 0, 0, '桃色の鼻がかわいい女の子。', 'A girl with a cute pink nose.');
INSERT INTO mst_cat VALUES (9, 'ソラ', 'Sora', 9, 40, 1, 40, 0, 0, 0, 0, '空を見上げるのが好きな猫。', 'A cat who loves gazing at the sky.');
INSERT INTO mst_cat VALUES (10, 'コテツ', 'Kotetsu', 10, 45, 1, 45, 0, 0, 0, 0, 'どっしり構えた親分猫。', 'A sturdy boss cat who never hurries.');
INSERT INTO mst_cat VALUES (11, 'ルナ', 'Luna', 11, 50, 1, 50, 0, 0, 0, 0, '月の夜にだけ歌う猫。', 'A cat who sings only on moonlit nights.');
INSERT INTO mst_cat VALUES (12, 'マロン', 'Marron', 12, 55, 1, 55, 0, 0, 0, 0, '栗色の毛並みのおっとり猫。', 'A gentle cat with chestnut fur.');
INSERT INTO mst_cat VALUES (13, 'ポン', 'Pon', 13, 60, 1, 60, 0, 0, 0, 0, 'まんまるお腹のくいしんぼう。', 'A round-bellied glutton.');
INSERT INTO mst_cat VALUES (14, 'チビ', 'Chibi', 14, 65, 1, 65, 0, 0, 0, 0, 'いつまでも小さな甘えん坊。', 'A tiny cat who always wants attention.');
INSERT INTO mst_cat VALUES (15, 'ゴマ', 'Goma', 15, 70, 1, 70, 0, 0, 0, 0, 'ごま塩模様のまじめな猫。', 'A serious cat with salt-and-pepper fur.');
INSERT INTO mst_cat VALUES (16, 'レオ', 'Leo', 16, 75, 1, 75, 0, 0, 0, 0, 'たてがみのような毛を持つ猫。', 'A cat with a mane like a lion.');
INSERT INTO mst_cat VALUES (17, 'ハナ', 'Hana', 17, 80, 1, 80, 0, 0, 0, 0, '花の香りが大好きな猫。', 'A cat who loves the scent of flowers.');
INSERT INTO mst_cat VALUES (18, 'ユキ', 'Yuki', 18, 85, 1, 85, 0, 0, 0, 0, '冬になるとはしゃぐ猫。', 'A cat who gets excited when winter comes.');
INSERT INTO mst_cat VALUES (19, 'ミント', 'Mint', 19, 90, 1, 90, 0, 0, 0, 0, 'すずしい目をしたクールな猫。', 'A cool cat with calm eyes.');
INSERT INTO mst_cat VALUES (20, 'ココア', 'Cocoa', 20, 95, 1, 95, 0, 0, 0, 0, 'あったかい色のやさしい猫。', 'A kind cat in warm brown.');
INSERT INTO mst_cat VALUES (21, 'キング', 'King', 21, -2, 0, 0, 0, 0, 0, 0, '王冠をかぶった高貴な猫。', 'A noble cat wearing a crown.');
INSERT INTO mst_cat VALUES (22, 'プリンセス', 'Princess', 22, -2, 0, 0, 0, 0, 0, 0, 'リボンがよく似合うお姫さま猫。', 'A princess cat who suits a ribbon.');
INSERT INTO mst_cat VALUES (23, 'ニンジャ', 'Ninja', 23, -2, 0, 0, 0, 0, 0, 0, '音もなく現れる忍者猫。', 'A ninja cat who appears without a sound.');
INSERT INTO mst_cat VALUES (24, 'ハーフ', 'Half', 24, -3, 10, 0, 0, 0, 0, 0, '二匹の猫から生まれた不思議な猫。', 'A curious cat born of two others.');
INSERT INTO mst_cat VALUES (25, 'ニジ', 'Niji', 25, -3, 8, 0, 0, 0, 0, 0, '虹色に光るめずらしい猫。', 'A rare cat that shines in rainbow colours.');
INSERT INTO mst_cat VALUES (26, 'ホシ', 'Hoshi', 26, -3, 6, 0, 0, 0, 0, 0, '星の模様がある神秘的な猫。', 'A mysterious cat with star markings.');
INSERT INTO mst_cat VALUES (27, 'マツリ', 'Matsuri', 27, -1, 0, 0, 0, 0, 0, 0, 'お祭りの日にだけ会える猫。', 'A cat you meet only on festival days.');
INSERT INTO mst_cat VALUES (28, 'ガンバ', 'Ganba', 28, -5, 0, 0, 0, 0, 0, 0, 'あきらめない心を持つ猫。', 'A cat who never gives up.');
INSERT INTO mst_cat VALUES (29, 'メダル', 'Medal', 29, -6, 0, 0, 0, 0, 0, 0, 'バッジを集めるのが趣味の猫。', 'A cat whose hobby is collecting badges.');
INSERT INTO mst_cat VALUES (30, 'ハート', 'Heart', 30, -7, 0, 0, 0, 0, 0, 0, 'たくさんの愛情で育った猫。', 'A cat raised with plenty of love.');
INSERT INTO mst_cat VALUES (31, 'ギャラクシー', 'Galaxy', 31, -1, 0, 0, 0, 0, 0, 0, '宇宙からやってきた猫。', 'A cat who came from outer space.');

INSERT INTO mst_level VALUES (1, 0, 1, 1);
INSERT INTO mst_level VALUES (2, 3, 1, 1);
INSERT INTO mst_level VALUES (3, 7, 1, 1);
INSERT INTO mst_level VALUES (4, 12, 1, 1);
INSERT INTO mst_level VALUES (5, 18, 1, 3);
INSERT INTO mst_level VALUES (6, 25, 1, 1);
INSERT INTO mst_level VALUES (7, 33, 1, 1);
INSERT INTO mst_level VALUES (8, 42, 1, 1);
INSERT INTO mst_level VALUES (9, 52, 1, 1);
INSERT INTO mst_level VALUES (10, 63, 1, 5);
INSERT INTO mst_level VALUES (11, 75, 1, 1);
INSERT INTO mst_level VALUES (12, 88, 1, 1);
INSERT INTO mst_level VALUES (13, 102, 1, 1);
INSERT INTO mst_level VALUES (14, 117, 1, 1);
INSERT INTO mst_level VALUES (15, 133, 1, 3);
INSERT INTO mst_level VALUES (16, 150, 1, 1);
INSERT INTO mst_level VALUES (17, 168, 1, 1);
INSERT INTO mst_level VALUES (18, 187, 1, 1);
INSERT INTO mst_level VALUES (19, 207, 1, 1);
INSERT INTO mst_level VALUES (20, 228, 1, 5);
INSERT INTO mst_level VALUES (21, 250, 1, 1);
INSERT INTO mst_level VALUES (22, 273, 1, 1);
INSERT INTO mst_level VALUES (23, 297, 1, 1);
INSERT INTO mst_level VALUES (24, 322, 1, 1);
INSERT INTO mst_level VALUES (25, 348, 1, 3);
INSERT INTO mst_level VALUES (26, 375, 1, 1);
INSERT INTO mst_level VALUES (27, 403, 1, 1);
INSERT INTO mst_level VALUES (28, 432, 1, 1);
INSERT INTO mst_level VALUES (29, 462, 1, 1);
INSERT INTO mst_level VALUES (30, 493, 1, 5);
INSERT INTO mst_level VALUES (31, 525, 1, 1);
INSERT INTO mst_level VALUES (32, 558, 1, 1);
INSERT INTO mst_level VALUES (33, 592, 1, 1);
INSERT INTO mst_level VALUES (34, 627, 1, 1);
INSERT INTO mst_level VALUES (35, 663, 1, 3);
INSERT INTO mst_level VALUES (36, 700, 1, 1);
INSERT INTO mst_level VALUES (37, 738, 1, 1);
INSERT INTO mst_level VALUES (38, 777, 1, 1);
INSERT INTO mst_level VALUES (39, 817, 1, 1);
INSERT INTO mst_level VALUES (40, 858, 1, 5);
INSERT INTO mst_level VALUES (41, 900, 1, 1);
INSERT INTO mst_level VALUES (42, 943, 1, 1);
INSERT INTO mst_level VALUES (43, 987, 1, 1);
INSERT INTO mst_level VALUES (44, 1032, 1, 1);
INSERT INTO mst_level VALUES (45, 1078, 1, 3);
INSERT INTO mst_level VALUES (46, 1125, 1, 1);
INSERT INTO mst_level VALUES (47, 1173, 1, 1);
INSERT INTO mst_level VALUES (48, 1222, 1, 1);
INSERT INTO mst_level VALUES (49, 1272, 1, 1);
INSERT INTO mst_level VALUES (50, 1323, 1, 5);
