/*
 * Keeps every layer text in one constant table of English source text with its simplified and its
 * traditional Chinese form, and answers lookups by that exact English text. The key includes the
 * %1-style placeholders, so a caller looks a text up before filling in its arguments.
 * LayerTranslator in the interface-language code passes its language index here and turns a null
 * answer into an empty string. LayerTextTable hands out the same table as a pointer and a count
 * instead of looking anything up.
 */
#include "LayerTexts.h"

#include <cstring>
#include <iterator>

namespace {

// Arguments keep their numbers; an engine's own detail is always the last argument.
const LayerTextEntry kTexts[] = {
    // Connections.
    {"The connection string names no database file", "连接字符串中没有指定数据库文件",
     "連線字串中沒有指定資料庫檔案"},
    {"The provider '%1' is not known", "未知的数据提供程序“%1”", "未知的資料提供者「%1」"},
    {"The connection is not open", "数据库连接未打开", "資料庫連線未開啟"},
    {"Connection string part '%1' has no value", "连接字符串中的“%1”没有值",
     "連線字串中的「%1」沒有值"},
    {"Connection string value of '%1' is not closed", "连接字符串中“%1”的值没有结束",
     "連線字串中「%1」的值沒有結束"},
    {"The server '%1' names no valid port", "服务器“%1”的端口无效", "伺服器「%1」的連接埠無效"},
    {"The connection string names no server", "连接字符串中没有指定服务器",
     "連線字串中沒有指定伺服器"},

    // The play-list file.
    {"The database file '%1' does not exist", "数据库文件“%1”不存在", "資料庫檔案「%1」不存在"},
    {"'%1' is a folder, not a database file", "“%1”是一个文件夹，不是数据库文件",
     "「%1」是一個資料夾，不是資料庫檔案"},
    {"'%1' is a named pipe (FIFO), not a database file", "“%1”是一个命名管道（FIFO），不是数据库文件",
     "「%1」是一個具名管道（FIFO），不是資料庫檔案"},
    {"'%1' is a device or a socket, not a database file", "“%1”是一个设备或套接字，不是数据库文件",
     "「%1」是一個裝置或通訊端，不是資料庫檔案"},
    {"The database file '%1' is damaged: %2", "数据库文件“%1”已损坏：%2",
     "資料庫檔案「%1」已損壞：%2"},
    {"Cannot open the database file '%1': %2", "无法打开数据库文件“%1”：%2",
     "無法開啟資料庫檔案「%1」：%2"},
    {"The database file '%1' is in use by another program", "数据库文件“%1”正被其他程序使用",
     "資料庫檔案「%1」正被其他程式使用"},
    {"Changes left beside the database file '%1' cannot be read here",
     "数据库文件“%1”旁留有尚未写入的更改，在此无法读取",
     "資料庫檔案「%1」旁留有尚未寫入的變更，在此無法讀取"},
    {"The file '%1' is not a play-list database of this system",
     "文件“%1”不是本系统的播放列表数据库", "檔案「%1」不是本系統的播放清單資料庫"},
    {"The database refused the operation: %1", "数据库拒绝了该操作：%1", "資料庫拒絕了該操作：%1"},
    {"Cannot read the database file '%1': %2", "无法读取数据库文件“%1”：%2",
     "無法讀取資料庫檔案「%1」：%2"},
    {"Cannot write into the database file '%1': %2", "无法写入数据库文件“%1”：%2",
     "無法寫入資料庫檔案「%1」：%2"},
    {"The database file is in use by another program; nothing was written",
     "数据库文件正被其他程序使用，未写入任何内容", "資料庫檔案正被其他程式使用，未寫入任何內容"},
    {"Cannot write a file beside '%1': %2", "无法在“%1”旁边写入文件：%2",
     "無法在「%1」旁邊寫入檔案：%2"},
    {"Cannot replace the file '%1': %2", "无法替换文件“%1”：%2", "無法取代檔案「%1」：%2"},
    {"The database file '%1' was replaced or removed while it was open; nothing was written",
     "数据库文件“%1”在打开期间被替换或删除，未写入任何内容",
     "資料庫檔案「%1」在開啟期間被取代或刪除，未寫入任何內容"},
    {"The row being edited must be posted or cancelled first", "正在编辑的行必须先保存或取消",
     "正在編輯的資料列必須先儲存或取消"},
    {"The row being edited cannot be left", "无法离开正在编辑的行", "無法離開正在編輯的資料列"},
    {"The row edited is no longer shown", "正在编辑的行已不再显示", "正在編輯的資料列已不再顯示"},
    {"The statement is empty", "SQL 语句为空", "SQL 陳述式為空"},

    // The database server.
    {"Cannot make an ODBC handle: %1", "无法创建 ODBC 句柄：%1", "無法建立 ODBC 控制代碼：%1"},
    {"no reason given by the driver", "驱动程序没有给出原因", "驅動程式沒有提供原因"},
    {"the driver manager is not available", "ODBC 驱动程序管理器不可用",
     "ODBC 驅動程式管理員無法使用"},
    {"Cannot reach the database server '%1': %2", "无法连接到数据库服务器“%1”：%2",
     "無法連線到資料庫伺服器「%1」：%2"},
    {"The database server '%1' refused the login '%2': %3", "数据库服务器“%1”拒绝了登录名“%2”：%3",
     "資料庫伺服器「%1」拒絕了登入名稱「%2」：%3"},
    {"The database server '%1' has no catalog '%2' that the login '%3' may open: %4",
     "数据库服务器“%1”上没有登录名“%3”可以打开的数据库“%2”：%4",
     "資料庫伺服器「%1」上沒有登入名稱「%3」可以開啟的資料庫「%2」：%4"},
    {"Cannot connect to the database server '%1' through the ODBC driver '%2': %3",
     "无法通过 ODBC 驱动程序“%2”连接到数据库服务器“%1”：%3",
     "無法透過 ODBC 驅動程式「%2」連線到資料庫伺服器「%1」：%3"},
    {"The database server '%1' did not answer within %2 s: %3",
     "数据库服务器“%1”在 %2 秒内没有响应：%3", "資料庫伺服器「%1」在 %2 秒內沒有回應：%3"},
    {"The connection to the database server '%1' was given up after it stopped answering",
     "数据库服务器“%1”停止响应，连接已断开", "資料庫伺服器「%1」停止回應，連線已中斷"},
    {"The database server refused the operation: %1", "数据库服务器拒绝了该操作：%1",
     "資料庫伺服器拒絕了該操作：%1"},
    {"The new row of the table '%1' has no key", "表“%1”的新行没有键值",
     "資料表「%1」的新資料列沒有索引鍵值"},
    {"The rows of the table '%1' cannot be changed: it has no key",
     "无法修改表“%1”的行：该表没有主键", "無法修改資料表「%1」的資料列：該資料表沒有主索引鍵"},
    {"The rows of the table '%1' cannot be deleted one by one: it has no key",
     "无法逐行删除表“%1”的行：该表没有主键",
     "無法逐列刪除資料表「%1」的資料列：該資料表沒有主索引鍵"},
    {"The row to change is no longer in the table '%1'", "要修改的行已不在表“%1”中",
     "要修改的資料列已不在資料表「%1」中"},
    {"The row to delete is no longer in the table '%1'", "要删除的行已不在表“%1”中",
     "要刪除的資料列已不在資料表「%1」中"},
    {"The file was rebuilt since '%1' was read and holds the row more than once",
     "读取表“%1”之后，数据库文件已被重建（例如压缩），表中有不止一行与读取时的那一行相同，无法确定是哪一行，"
     "未写入任何内容。请重新打开该页面，再进行修改。",
     "讀取資料表「%1」之後，資料庫檔案已被重建（例如壓縮），資料表中有不止一列與讀取時的那一列相同，"
     "無法確定是哪一列，未寫入任何內容。請重新開啟該頁面，再進行修改。"},
    {"the file or its folder may only be read", "该文件或其所在的文件夹只允许读取，不允许写入",
     "該檔案或其所在的資料夾只允許讀取，不允許寫入"},
    {"The table '%1' already has a row with this %2", "表“%1”中已有“%2”相同的行",
     "資料表「%1」中已有「%2」相同的資料列"},

    // Data sets.
    {"The data set has no connection", "数据集没有连接", "資料集沒有連線"},
    {"The data set names neither a table nor a query", "数据集既没有指定表，也没有指定查询",
     "資料集既沒有指定資料表，也沒有指定查詢"},
    {"The data set is not open", "数据集没有打开", "資料集沒有開啟"},
    {"The data set has no field named '%1'", "数据集中没有名为“%1”的字段",
     "資料集中沒有名為「%1」的欄位"},
    {"The sort \"%1\" names no field of the set", "排序“%1”中的字段不在数据集中",
     "排序「%1」中的欄位不在資料集中"},
    {"Record number %1 is not between 1 and %2", "记录号 %1 不在 1 到 %2 之间",
     "記錄編號 %1 不在 1 到 %2 之間"},
    {"The rows of this query cannot be changed", "无法修改此查询的行", "無法修改此查詢的資料列"},
    {"There is no row to edit", "没有可以编辑的行", "沒有可以編輯的資料列"},
    {"The data set is not in edit or insert state", "数据集不在编辑或插入状态",
     "資料集不在編輯或插入狀態"},
    {"There is no row to delete", "没有可以删除的行", "沒有可以刪除的資料列"},
    {"%1 values given for %2 fields", "给出了 %1 个值，但有 %2 个字段",
     "給出了 %1 個值，但有 %2 個欄位"},

    // Values.
    {"'%1' is not a valid date or time", "“%1”不是有效的日期或时间", "「%1」不是有效的日期或時間"},
    {"'%1' is not a valid integer", "“%1”不是有效的整数", "「%1」不是有效的整數"},
    {"'%1' is not a valid number", "“%1”不是有效的数值", "「%1」不是有效的數值"},
    {"'%1' is not a valid Boolean value", "“%1”不是有效的逻辑值", "「%1」不是有效的邏輯值"},
    {"Field '%1': %2", "字段“%1”：%2", "欄位「%1」：%2"},
    {"'%1' is not a valid integer value", "“%1”不是有效的整数值", "「%1」不是有效的整數值"},
    {"'%1' is not a valid time", "“%1”不是有效的时间", "「%1」不是有效的時間"},
    {"'%1' is not a valid date and time", "“%1”不是有效的日期和时间", "「%1」不是有效的日期和時間"},

    // Filters.
    {"The filter \"%1\" cannot be used: %2", "筛选条件“%1”无法使用：%2",
     "篩選條件「%1」無法使用：%2"},
    {"it is empty", "条件为空", "條件是空的"},
    {"unexpected '%1' at position %2", "第 %2 个字符处不应出现“%1”",
     "第 %2 個字元處不應出現「%1」"},
    {"the text value at position %1 is not closed", "第 %1 个字符处的文本值缺少结束引号",
     "第 %1 個字元處的文字值缺少結束引號"},
    {"the date value at position %1 is not closed", "第 %1 个字符处的日期值缺少结束符号",
     "第 %1 個字元處的日期值缺少結束符號"},
    {"the field name at position %1 is not closed", "第 %1 个字符处的字段名缺少结束括号",
     "第 %1 個字元處的欄位名稱缺少結束括號"},
    {"a ')' is missing at position %1", "第 %1 个字符处缺少“)”", "第 %1 個字元處缺少「)」"},
    {"the parentheses at position %1 nest more than %2 deep", "第 %1 个字符处的括号嵌套超过 %2 层",
     "第 %1 個字元處的括號巢狀超過 %2 層"},
    {"a field name is expected at position %1", "第 %1 个字符处应为字段名",
     "第 %1 個字元處應為欄位名稱"},
    {"there is no field named '%1'", "没有名为“%1”的字段", "沒有名為「%1」的欄位"},
    {"an operator is expected after '%1'", "“%1”之后应为运算符", "「%1」之後應為運算子"},
    {"a value is expected after '%1 %2'", "“%1 %2”之后应为一个值", "「%1 %2」之後應為一個值"},
    {"'%1' cannot be compared with the field '%2'", "“%1”不能与字段“%2”比较",
     "「%1」不能與欄位「%2」比較"},
    {"LIKE needs a text value in quotes", "LIKE 需要加引号的文本值", "LIKE 需要加引號的文字值"},

    // Media players.
    {"%1: %2", "%1：%2", "%1：%2"},
    {"no file name is set", "没有设置文件名", "沒有設定檔案名稱"},
    {"the file does not exist", "文件不存在", "檔案不存在"},
    {"not a file", "不是文件", "不是檔案"},
    {"not a CD track file", "不是 CD 音轨文件", "不是 CD 音軌檔案"},
    {"cannot %1 a player with no file open", "播放器没有打开文件，无法执行 %1",
     "播放器沒有開啟檔案，無法執行 %1"},
    {"the stream cannot be played", "无法播放该媒体", "無法播放該媒體"},
    {"the stream did not become ready within %1 s", "媒体在 %1 秒内没有准备就绪",
     "媒體在 %1 秒內沒有準備就緒"},

    // Pictures.
    {"not a metafile that can be drawn", "不是可以绘制的图元文件", "不是可以繪製的圖元檔案"},

    // Printing the grids.
    {"Printing", "正在打印", "正在列印"},
    {"Preparing the pages: row %1 of %2", "正在准备打印页面：第 %1 行，共 %2 行",
     "正在準備列印頁面：第 %1 列，共 %2 列"},
    {"Printing page %1 of %2", "正在打印第 %1 页，共 %2 页", "正在列印第 %1 頁，共 %2 頁"},
    {"Cannot print to '%1': the file cannot be written or the printer cannot be reached",
     "无法打印到“%1”：文件无法写入，或无法连接打印机",
     "無法列印到「%1」：檔案無法寫入，或無法連線印表機"},
};

} // namespace

// count must not be null, since it is written without a check; it receives the number of entries
// in kTexts, taken from the array's size at compile time, so it follows any entry added or
// removed. The returned pointer is to static storage that lives as long as the program, so a
// caller must neither free it nor write through it, and may keep it beyond the call.
const LayerTextEntry* LayerTextTable(int* count)
{
    *count = static_cast<int>(std::size(kTexts));
    // The array decays to a pointer to its first entry; together with *count that is enough to
    // walk every entry from index 0 to count - 1.
    return kTexts;
}

// source must not be null, because it goes straight to std::strcmp. Matching is exact and
// case-sensitive, with placeholders as written: "The statement is empty" with index 1 returns that
// entry's traditional text, and with index 0 its simplified text. Any index other than 1, such as
// 2 or -1, also gives the simplified text. A text with filled-in arguments, such as "The provider
// 'x' is not known", matches nothing and gives null.
const char* LayerTranslation(const char* source, int languageIndex)
{
    // Entries are compared in table order and the first match wins, so if the same English text
    // appeared twice only its first translations would ever be returned. Each call walks the table
    // from its start, so the cost grows with the number of entries.
    for (const LayerTextEntry& entry : kTexts)
        if (std::strcmp(entry.source, source) == 0)
            return languageIndex == 1 ? entry.traditional : entry.simplified;
    // Null means the table has no such English text; the caller then has no translation and shows
    // the text as given.
    return nullptr;
}
