<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>lumo::AboutWindow</name>
    <message>
        <source>关于默川更名器</source>
        <translation>About Lumo renamer</translation>
    </message>
    <message>
        <source>软件名称：</source>
        <translation>Program:</translation>
    </message>
    <message>
        <source>版本：</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>1.0.0测试版</source>
        <translation>1.0.0 beta</translation>
    </message>
    <message>
        <source>默川更名器由 Lumo 开发团队编写，欢迎访问我们的网站：</source>
        <translation>Lumo renamer is made by the Lumo team. Visit our website: </translation>
    </message>
</context>
<context>
    <name>lumo::AdvancedSettingsWindow</name>
    <message>
        <source>高级设置</source>
        <translation>Advanced Settings</translation>
    </message>
    <message>
        <source>代码页</source>
        <translation>Code page</translation>
    </message>
    <message>
        <source>旧编码文字的代码页(&amp;C)：</source>
        <translation>&amp;Code page of legacy texts:</translation>
    </message>
    <message>
        <source>用于ID3v1标签、以编码0保存的ID3v2文字，以及不是UTF-8的文件名。“自动”按每段文字本身判断是简体中文（GBK）还是西欧文字（Windows-1252）。</source>
        <translation>Used for ID3v1 tags, ID3v2 texts stored under encoding 0, and file names that are not UTF-8. “Automatic” tells from each text whether it is Simplified Chinese (GBK) or Western (Windows-1252).</translation>
    </message>
    <message>
        <source>文字是有效的UTF-8时按UTF-8读取(&amp;U)</source>
        <translation>Read texts that are valid UTF-8 as &amp;UTF-8</translation>
    </message>
    <message>
        <source>新文件名保持原编码(&amp;K)</source>
        <translation>New names &amp;keep the legacy code page</translation>
    </message>
    <message>
        <source>不选时，旧编码的文件名更名后以UTF-8保存，其他程序也能正确显示。</source>
        <translation>When off, a name in a legacy code page is renamed to UTF-8, which every other program shows right.</translation>
    </message>
    <message>
        <source>写入ID3v2标签的非ASCII文字</source>
        <translation>Non-ASCII text written to ID3v2 tags</translation>
    </message>
    <message>
        <source>Unicode（UTF-16），所有播放器都能读取(&amp;N)</source>
        <translation>U&amp;nicode (UTF-16), read by every player</translation>
    </message>
    <message>
        <source>代码页（编码0），仅供只认旧编码的老式播放器(&amp;L)</source>
        <translation>Code page (encoding 0), for o&amp;ld players that need it</translation>
    </message>
    <message>
        <source>更名顺序</source>
        <translation>Rename order</translation>
    </message>
    <message>
        <source>按列表顺序逐个更名(&amp;T)</source>
        <translation>One by one, in lis&amp;t order</translation>
    </message>
    <message>
        <source>自动安排顺序，可互换文件名或链式更名(&amp;O)</source>
        <translation>Automatic &amp;order: swaps and chains of names work</translation>
    </message>
    <message>
        <source>写入标签</source>
        <translation>Writing tags</translation>
    </message>
    <message>
        <source>在原文件上改写，文件保持原来的inode(&amp;I)</source>
        <translation>Rewrite the file &amp;in place, keeping its inode</translation>
    </message>
    <message>
        <source>供备份工具和用硬链接组织的音乐库使用。改写前旧内容先保存在状态文件夹中，写入中断后下次打开该文件时自动恢复。有多个硬链接的文件总是在原文件上改写。</source>
        <translation>For backup tools and music libraries built of hard links. The old bytes are saved in the state folder first; a write cut short is repaired the next time the file is opened. A file with several hard links is always rewritten in place.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>由标签生成的文件名</source>
        <translation>File names from tags</translation>
    </message>
    <message>
        <source>标签中的文字按下表替换后再放入文件名（“替换为”可以为空）：</source>
        <translation>Tag texts go into file names with these replacements (“Replace with” may be empty):</translation>
    </message>
    <message>
        <source>原文字</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>替换为</source>
        <translation>Replace with</translation>
    </message>
    <message>
        <source>添加(&amp;D)</source>
        <translation>A&amp;dd</translation>
    </message>
    <message>
        <source>删除(&amp;R)</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>恢复默认(&amp;F)</source>
        <translation>De&amp;faults</translation>
    </message>
    <message>
        <source>控制字符总被删除，首尾的空白被去掉，以“.”开头的文件名把它换成“_”。表中首尾的空格显示为“␣”，换行等看不见的字符可写作\u{A}这样的Unicode编号。</source>
        <translation>Control characters are always removed, white space at either end is trimmed, and a leading “.” becomes “_”. A space at either end of a cell shows as “␣”; line breaks and other invisible characters can be written as Unicode numbers such as \u{A}.</translation>
    </message>
    <message>
        <source>也替换Windows和FAT/exFAT U盘不接受的字符(&amp;W)</source>
        <translation>Also replace what &amp;Windows and FAT/exFAT sticks refuse</translation>
    </message>
    <message>
        <source>&lt; &gt; : &quot; | ? * 换成“_”，去掉文件名末尾的点和空格，CON、NUL等设备名后加“_”。供车载音响等读U盘的设备使用。</source>
        <translation>&lt; &gt; : &quot; | ? * become “_”, dots and spaces at the end of a name go, and device names such as CON and NUL get a “_”. For car stereos and other players of USB sticks.</translation>
    </message>
    <message>
        <source>界面语言</source>
        <translation>Interface language</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>Same as the system</translation>
    </message>
    <message>
        <source>下次启动程序时生效。</source>
        <translation>Takes effect the next time the program starts.</translation>
    </message>
</context>
<context>
    <name>lumo::CasePage</name>
    <message>
        <source>全部大写</source>
        <translation>UPPER CASE</translation>
    </message>
    <message>
        <source>全部小写</source>
        <translation>all lower case</translation>
    </message>
    <message>
        <source>首字母大写</source>
        <translation>First letter upper</translation>
    </message>
    <message>
        <source>首字母小写</source>
        <translation>first letter lower</translation>
    </message>
    <message>
        <source>不变</source>
        <translation>Unchanged</translation>
    </message>
    <message>
        <source>单词首字母大写</source>
        <translation>Title Case</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>扩展名</source>
        <translation>Extension</translation>
    </message>
    <message>
        <source>大小写</source>
        <translation>Case</translation>
    </message>
</context>
<context>
    <name>lumo::CodePageList</name>
    <message>
        <source>GBK或WINDOWS-1252</source>
        <translation>GBK or WINDOWS-1252</translation>
    </message>
</context>
<context>
    <name>lumo::ConverterRefusal</name>
    <message>
        <source>无法载入代码页 %1 的转换器（iconv 无法打开它的模块）。

没有它，旧编码的文件名和标签文字会读错，因此不能更名或写入标签。请修复系统的 iconv（gconv）模块，或在“选项 → 高级设置”中选择另一个代码页。</source>
        <translation>The converter of code page %1 cannot be loaded (iconv cannot open its module).

Without it, legacy file names and tag texts would be read wrong, so nothing can be renamed and no tag written. Repair the system&apos;s iconv (gconv) modules, or choose another code page under “Options → Advanced Settings”.</translation>
    </message>
</context>
<context>
    <name>lumo::CoreText</name>
    <message>
        <source>更名成功</source>
        <translation>Renamed</translation>
    </message>
    <message>
        <source>更名失败</source>
        <translation>Rename failed</translation>
    </message>
    <message>
        <source>撤消成功</source>
        <translation>Restored</translation>
    </message>
    <message>
        <source>撤消失败</source>
        <translation>Undo failed</translation>
    </message>
    <message>
        <source>非MP3文件</source>
        <translation>Not an MP3 file</translation>
    </message>
    <message>
        <source>无标签</source>
        <translation>No tag</translation>
    </message>
    <message>
        <source>ID3v1标签</source>
        <translation>ID3v1 tag</translation>
    </message>
    <message>
        <source>ID3v2标签</source>
        <translation>ID3v2 tag</translation>
    </message>
    <message>
        <source>Vorbis注释</source>
        <translation>Vorbis comment</translation>
    </message>
    <message>
        <source>APE标签</source>
        <translation>APE tag</translation>
    </message>
    <message>
        <source>MP4标签</source>
        <translation>MP4 tag</translation>
    </message>
    <message>
        <source>WMA标签</source>
        <translation>WMA tag</translation>
    </message>
    <message>
        <source>RIFF信息</source>
        <translation>RIFF INFO</translation>
    </message>
    <message>
        <source>与已有文件同名</source>
        <translation>A file of this name exists</translation>
    </message>
    <message>
        <source>与第%1行的新文件名相同</source>
        <translation>Same new name as row %1</translation>
    </message>
    <message>
        <source>文件名不合法</source>
        <translation>Not a valid file name</translation>
    </message>
    <message>
        <source>文件名过长</source>
        <translation>Name too long</translation>
    </message>
    <message>
        <source>与第%1行是同一个文件</source>
        <translation>Same file as row %1</translation>
    </message>
    <message>
        <source>没有新文件名</source>
        <translation>No new name</translation>
    </message>
    <message>
        <source>标签为空</source>
        <translation>Tags are empty</translation>
    </message>
    <message>
        <source>正则表达式匹配步数过多，已停止</source>
        <translation>The regular expression took too many steps and was stopped</translation>
    </message>
    <message>
        <source>目标文件已存在</source>
        <translation>The new name is taken</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>没有权限</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>文件系统只读</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>文件正在使用</source>
        <translation>File in use</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>Disk full</translation>
    </message>
    <message>
        <source>磁盘配额已满</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <source>路径不是文件夹</source>
        <translation>Not a folder</translation>
    </message>
    <message>
        <source>目标是文件夹</source>
        <translation>The new name is a folder</translation>
    </message>
    <message>
        <source>符号链接过多</source>
        <translation>Too many symbolic links</translation>
    </message>
    <message>
        <source>读写错误</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>不在同一文件系统</source>
        <translation>Not on the same file system</translation>
    </message>
    <message>
        <source>链接数过多</source>
        <translation>Too many links</translation>
    </message>
    <message>
        <source>上一次更名没有改动这个文件</source>
        <translation>The last rename did not change this file</translation>
    </message>
    <message>
        <source>撤消记录中没有这个文件</source>
        <translation>Not in the undo record</translation>
    </message>
    <message>
        <source>文件已被替换</source>
        <translation>The file has been replaced</translation>
    </message>
    <message>
        <source>与之互换名称的文件无法更名</source>
        <translation>The file it swaps names with could not be renamed</translation>
    </message>
    <message>
        <source>撤消记录已损坏</source>
        <translation>The undo record is damaged</translation>
    </message>
    <message>
        <source>自动（中文/西欧）</source>
        <translation>Automatic (Chinese/Western)</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>Simplified Chinese</translation>
    </message>
    <message>
        <source>简体中文，全部汉字</source>
        <translation>Simplified Chinese, all characters</translation>
    </message>
    <message>
        <source>繁体中文</source>
        <translation>Traditional Chinese</translation>
    </message>
    <message>
        <source>日文</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>韩文</source>
        <translation>Korean</translation>
    </message>
    <message>
        <source>中欧语言</source>
        <translation>Central European</translation>
    </message>
    <message>
        <source>西里尔文</source>
        <translation>Cyrillic</translation>
    </message>
    <message>
        <source>西欧语言</source>
        <translation>Western European</translation>
    </message>
    <message>
        <source>艺术家</source>
        <translation>Artist</translation>
    </message>
    <message>
        <source>歌曲名</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>专辑</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>音轨</source>
        <translation>Track</translation>
    </message>
    <message>
        <source>年代</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>流派</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>艺术家-歌曲名</source>
        <translation>Artist-Title</translation>
    </message>
    <message>
        <source>艺术家-专辑-歌曲名</source>
        <translation>Artist-Album-Title</translation>
    </message>
    <message>
        <source>艺术家-专辑-年代-歌曲名</source>
        <translation>Artist-Album-Year-Title</translation>
    </message>
    <message>
        <source>艺术家-专辑-年代-歌曲名-音轨</source>
        <translation>Artist-Album-Year-Title-Track</translation>
    </message>
    <message>
        <source>默川更名器</source>
        <translation>Lumo renamer</translation>
    </message>
    <message>
        <source>Lumo批量更名器</source>
        <translation>Lumo renamer</translation>
    </message>
    <message>
        <source>系统错误（错误号%1）</source>
        <translation>System error %1</translation>
    </message>
    <message>
        <source>正则表达式有误（第%1个字符）：%2</source>
        <translation>Error in the regular expression at character %1: %2</translation>
    </message>
    <message>
        <source>“替换为”中的$%1没有对应的分组（表达式中有%2个分组）</source>
        <translation>“Replace” names $%1, but the expression has no such group (groups: %2)</translation>
    </message>
    <message>
        <source>第%1个字符的“[”没有对应的“]”（方括号本身写作\[或\]）</source>
        <translation>The “[” at character %1 has no “]” (a bracket itself is written \[ or \])</translation>
    </message>
    <message>
        <source>第%1个字符的“]”前面没有“[”（方括号本身写作\[或\]）</source>
        <translation>The “]” at character %1 has no “[” before it (a bracket itself is written \[ or \])</translation>
    </message>
    <message>
        <source>第%1个字符的“[”在另一对方括号之内（方括号本身写作\[或\]）</source>
        <translation>The “[” at character %1 is inside another pair of brackets (a bracket itself is written \[ or \])</translation>
    </message>
    <message>
        <source>已转为Unicode</source>
        <translation>Converted to Unicode</translation>
    </message>
    <message>
        <source>无需转换</source>
        <translation>Nothing to convert</translation>
    </message>
    <message>
        <source>转换失败</source>
        <translation>Conversion failed</translation>
    </message>
    <message>
        <source>已是UTF-8</source>
        <translation>Already UTF-8</translation>
    </message>
    <message>
        <source>目标文件夹在另一个文件系统上</source>
        <translation>The target folder is on another file system</translation>
    </message>
</context>
<context>
    <name>lumo::Dialogs</name>
    <message>
        <source>包括子文件夹</source>
        <translation>Include subfolders</translation>
    </message>
</context>
<context>
    <name>lumo::EncodingPage</name>
    <message>
        <source>原编码(&amp;C)：</source>
        <translation>&amp;Code page:</translation>
    </message>
    <message>
        <source>把不是UTF-8的文件名从所选编码转换为UTF-8，其他程序也能正确显示。已是UTF-8的文件名保持不变；无法按所选编码解码的文件名不会更名。</source>
        <translation>Converts file names that are not UTF-8 from the chosen code page to UTF-8, so that other programs show them right. Names already in UTF-8 stay as they are; a name the code page cannot decode is not renamed.</translation>
    </message>
    <message>
        <source>文件名编码</source>
        <translation>Encoding</translation>
    </message>
</context>
<context>
    <name>lumo::FileListModel</name>
    <message>
        <source>%1编码的文件名</source>
        <translation>File name in %1</translation>
    </message>
    <message>
        <source>%1编码的路径</source>
        <translation>Path in %1</translation>
    </message>
    <message>
        <source>无法按%1解码的文件名（无法识别的字节按Latin-1字符显示）</source>
        <translation>File name that is not %1 (bytes it cannot read are shown as Latin-1 characters)</translation>
    </message>
    <message>
        <source>无法按%1解码的路径（无法识别的字节按Latin-1字符显示）</source>
        <translation>Path that is not %1 (bytes it cannot read are shown as Latin-1 characters)</translation>
    </message>
    <message>
        <source>新文件名中的“%1”无法用%2编码保存，此文件不会更名</source>
        <translation>“%1” in the new name cannot be stored in %2; this file is not renamed</translation>
    </message>
    <message>
        <source>文件名无法按%1解码，此文件不会更名</source>
        <translation>The file name cannot be read as %1; this file is not renamed</translation>
    </message>
    <message>
        <source>旧文件名</source>
        <translation>Old Name</translation>
    </message>
    <message>
        <source>新文件名</source>
        <translation>New Name</translation>
    </message>
    <message>
        <source>路径</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>命名状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>MP3标签状态</source>
        <translation>Tag Status</translation>
    </message>
</context>
<context>
    <name>lumo::FilterWindow</name>
    <message>
        <source>过滤设置</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>操作方式：</source>
        <translation>Action:</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>保留</source>
        <translation>Keep</translation>
    </message>
    <message>
        <source>扩展名</source>
        <translation>Extension</translation>
    </message>
    <message>
        <source>包含内容</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>过滤完成后关闭对话框</source>
        <translation>Close when done</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>请选择操作方式！</source>
        <translation>Please choose an action!</translation>
    </message>
    <message>
        <source>扩展名不能空！</source>
        <translation>The extension must not be empty!</translation>
    </message>
    <message>
        <source>&apos;包含内容&apos;不能空！</source>
        <translation>“Contains” must not be empty!</translation>
    </message>
</context>
<context>
    <name>lumo::GeneralPage</name>
    <message>
        <source>常规</source>
        <translation>General</translation>
    </message>
    <message>
        <source>作用于：</source>
        <translation>For:</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>扩展名</source>
        <translation>Extension</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Both</translation>
    </message>
    <message>
        <source>起始量：</source>
        <translation>Start:</translation>
    </message>
    <message>
        <source>增量</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>前缀</source>
        <translation>Prefix</translation>
    </message>
    <message>
        <source>主文件名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>位数</source>
        <translation>Digits</translation>
    </message>
    <message>
        <source>后缀</source>
        <translation>Suffix</translation>
    </message>
    <message>
        <source>新扩展名</source>
        <translation>New ext.</translation>
    </message>
    <message>
        <source>扩展名</source>
        <comment>作用于</comment>
        <translation>Ext.</translation>
    </message>
    <message>
        <source>可插入日期：&lt;taken&gt; 拍摄日期（照片的EXIF拍摄时间，没有时为修改时间），&lt;mtime&gt; 修改时间，均为 yyyyMMdd_HHmmss；&lt;taken:格式&gt;、&lt;mtime:格式&gt; 自定格式：yyyy 年、yy 年的后两位、MM 月、dd 日、HH 时、mm 分、ss 秒（M、d、H、m、s 不补零），其他字符照写。&lt;&lt; 表示字符 &lt;。</source>
        <translation>Dates can be inserted: &lt;taken&gt; the date taken (a photo&apos;s EXIF time, or else the time modified), &lt;mtime&gt; the time modified, both as yyyyMMdd_HHmmss; &lt;taken:format&gt; and &lt;mtime:format&gt; in a format of your own: yyyy the year, yy its last two digits, MM the month, dd the day, HH the hour, mm the minute, ss the second (M, d, H, m and s without a leading zero); other characters stay as they are. &lt;&lt; stands for the character &lt;.</translation>
    </message>
</context>
<context>
    <name>lumo::InsertPage</name>
    <message>
        <source>欲插入的字符：</source>
        <translation>Insert:</translation>
    </message>
    <message>
        <source>文件名：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>扩展名：</source>
        <translation>Ext.:</translation>
    </message>
    <message>
        <source>保持一致</source>
        <translation>Same for both</translation>
    </message>
    <message>
        <source>插入到文件名：</source>
        <translation>In the name:</translation>
    </message>
    <message>
        <source>插入到第</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>个位置</source>
        <translation>from the start</translation>
    </message>
    <message>
        <source>文件名尾</source>
        <translation>At the end</translation>
    </message>
    <message>
        <source>插入到扩展名：</source>
        <translation>In extension:</translation>
    </message>
    <message>
        <source>扩展名尾</source>
        <translation>At the end</translation>
    </message>
    <message>
        <source>插入</source>
        <translation>Insert</translation>
    </message>
</context>
<context>
    <name>lumo::MainWindow</name>
    <message>
        <source>标签转为Unicode：0/%1</source>
        <translation>Tags to Unicode: 0/%1</translation>
    </message>
    <message>
        <source>标签转为Unicode：%1/%2</source>
        <translation>Tags to Unicode: %1/%2</translation>
    </message>
    <message>
        <source>无法保存原标签以备撤消，未写入任何文件。</source>
        <translation>The old tags could not be saved for an undo; no file was written.</translation>
    </message>
    <message>
        <source>已转换 %1，无需转换 %2，失败 %3</source>
        <translation>Converted: %1, nothing to convert: %2, failed: %3</translation>
    </message>
    <message>
        <source>询问：</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>撤消标签写入：%1/%2</source>
        <translation>Undoing the tag write: %1/%2</translation>
    </message>
    <message>
        <source>已撤消 %1 个文件，%2 个文件写入后已改动而未撤消，失败 %3 个。</source>
        <translation>Restored: %1, changed since the write and left alone: %2, failed: %3.</translation>
    </message>
    <message>
        <source>上次标签写入的记录无法读取，无法撤消。</source>
        <translation>The record of the last tag write cannot be read; nothing was undone.</translation>
    </message>
    <message>
        <source>撤消标签写入……</source>
        <translation>Undoing the tag write…</translation>
    </message>
    <message>
        <source>上一次写入标签没有正常结束（程序可能被意外关闭），部分文件的标签已经改写。

是否撤消这次写入，恢复原来的标签？</source>
        <translation>The last tag write did not finish (the program may have been closed unexpectedly), and some files already have new tags.

Undo this write and restore the old tags?</translation>
    </message>
    <message>
        <source>所有文件(*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>音乐文件(*.mp3;wav;wma)</source>
        <translation>Music files (*.mp3 *.wav *.wma)</translation>
    </message>
    <message>
        <source>图片文件(*.gif;*.jpg;*.jpeg;*.bmp;*.png)</source>
        <translation>Pictures (*.gif *.jpg *.jpeg *.bmp *.png)</translation>
    </message>
    <message>
        <source>文本文件(*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>请选择文件(可多选)：</source>
        <translation>Choose Files</translation>
    </message>
    <message>
        <source>请选择一个目录</source>
        <translation>Choose a Folder</translation>
    </message>
    <message>
        <source>读取MP3标签：%1/%2</source>
        <translation>Reading tags: %1/%2</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>选择目录(&amp;D)...</source>
        <translation>Choose &amp;Folder...</translation>
    </message>
    <message>
        <source>添加文件(&amp;N)...</source>
        <translation>&amp;Add Files...</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>选项(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>设置(&amp;S)...</source>
        <translation>&amp;Settings...</translation>
    </message>
    <message>
        <source>高级设置(&amp;A)...</source>
        <translation>&amp;Advanced Settings...</translation>
    </message>
    <message>
        <source>右键菜单</source>
        <translation>List</translation>
    </message>
    <message>
        <source>预览(&amp;V)</source>
        <translation>Pre&amp;view</translation>
    </message>
    <message>
        <source>添加整个目录(&amp;O)</source>
        <translation>Add F&amp;older</translation>
    </message>
    <message>
        <source>加入文件(&amp;F)</source>
        <translation>Add &amp;Files</translation>
    </message>
    <message>
        <source>过滤(&amp;L)...</source>
        <translation>Fi&amp;lter...</translation>
    </message>
    <message>
        <source>删除选择的项目(&amp;D)</source>
        <translation>&amp;Delete Selected</translation>
    </message>
    <message>
        <source>清空列表(&amp;E)</source>
        <translation>Cl&amp;ear List</translation>
    </message>
    <message>
        <source>MP3标签信息(&amp;I)...</source>
        <translation>Tag &amp;Info...</translation>
    </message>
    <message>
        <source>删除无MP3标签项目(M)</source>
        <translation>Remove Untagged Files</translation>
    </message>
    <message>
        <source>标签转为Unicode(&amp;U)</source>
        <translation>Tags to &amp;Unicode...</translation>
    </message>
    <message>
        <source>从文件名生成标签(&amp;G)...</source>
        <translation>&amp;Generate Tags from Names...</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>关于(&amp;A)...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>官方网站</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>选择目录</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>加入多个文件</source>
        <translation>Add Files</translation>
    </message>
    <message>
        <source>撤消</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>开始命名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>文件个数</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>进度</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>自动预览</source>
        <translation>Auto preview</translation>
    </message>
    <message>
        <source>自动预览已关闭。现在打开自动预览吗？</source>
        <translation>Automatic preview is off. Turn it on now?</translation>
    </message>
    <message numerus="yes">
        <source>%n个冲突，&lt;a href=&quot;%1&quot;&gt;本次改用自动顺序&lt;/a&gt;可解决%2个</source>
        <translation>
            <numerusform>%n conflict, &lt;a href=&quot;%1&quot;&gt;auto order&lt;/a&gt; fixes %2</numerusform>
            <numerusform>%n conflicts, &lt;a href=&quot;%1&quot;&gt;auto order&lt;/a&gt; fixes %2</numerusform>
        </translation>
    </message>
    <message>
        <source>本次更名使用自动顺序</source>
        <translation>This pass uses the auto order</translation>
    </message>
    <message numerus="yes">
        <source>%n个冲突（本次更名使用自动顺序）</source>
        <translation>
            <numerusform>%n conflict (auto order this pass)</numerusform>
            <numerusform>%n conflicts (auto order this pass)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n个冲突</source>
        <translation>
            <numerusform>%n conflict</numerusform>
            <numerusform>%n conflicts</numerusform>
        </translation>
    </message>
    <message>
        <source>列表中有互换、连环或循环改名：这些新文件名还被列表中
稍后才改名的文件占用，按列表顺序会更名失败。
自动顺序先移开占用名称的文件，必要时经过临时文件名。
点击“本次改用自动顺序”，下一次“开始命名”按自动顺序进行，
“高级设置”中的选择不变。</source>
        <translation>The list swaps names, or renames in a chain or a cycle: some new names still
belong to files renamed later in the list, so the list order would fail.
The auto order moves those files out of the way first, through a temporary name where needed.
Click “auto order” to make the next “Rename” use it; the choice in
“Advanced Settings” stays as it is.</translation>
    </message>
    <message>
        <source>下一次“开始命名”按自动顺序进行，
之后恢复“高级设置”中的列表顺序。</source>
        <translation>The next “Rename” uses the auto order,
then the list order of “Advanced Settings” is back.</translation>
    </message>
    <message numerus="yes">
        <source>%n个文件</source>
        <translation>
            <numerusform>%n file</numerusform>
            <numerusform>%n files</numerusform>
        </translation>
    </message>
    <message>
        <source>自动预览－开</source>
        <translation>Auto preview: on</translation>
    </message>
    <message>
        <source>自动预览－关</source>
        <translation>Auto preview: off</translation>
    </message>
    <message>
        <source>抱歉，标签窗口只能打开MP3文件！</source>
        <translation>Sorry, the tag window opens MP3 files only!</translation>
    </message>
    <message>
        <source>抱歉，该文件不是MP3文件！</source>
        <translation>Sorry, this is not an MP3 file!</translation>
    </message>
    <message>
        <source>列表中没有音频文件！</source>
        <translation>There is no audio file in the list!</translation>
    </message>
    <message>
        <source>请选择要添加的文件夹</source>
        <translation>Choose the Folder to Add</translation>
    </message>
    <message>
        <source>正在排序…</source>
        <translation>Sorting…</translation>
    </message>
    <message>
        <source>添加文件夹本身(&amp;D)...</source>
        <translation>Add Folder I&amp;tself...</translation>
    </message>
    <message>
        <source>排序(&amp;S)</source>
        <translation>&amp;Sort</translation>
    </message>
    <message>
        <source>按文件名(&amp;N)</source>
        <translation>By &amp;Name</translation>
    </message>
    <message>
        <source>按修改时间(&amp;M)</source>
        <translation>By Date &amp;Modified</translation>
    </message>
    <message>
        <source>按文件大小(&amp;S)</source>
        <translation>By &amp;Size</translation>
    </message>
    <message>
        <source>按拍摄日期(&amp;T)</source>
        <translation>By Date &amp;Taken</translation>
    </message>
    <message>
        <source>按音轨(&amp;K)</source>
        <translation>By Trac&amp;k</translation>
    </message>
    <message>
        <source>倒序(&amp;R)</source>
        <translation>&amp;Reverse Order</translation>
    </message>
    <message>
        <source>请选择目标文件夹</source>
        <translation>Choose the Target Folder</translation>
    </message>
</context>
<context>
    <name>lumo::Mp3Page</name>
    <message>
        <source>预定义方案：</source>
        <translation>Presets:</translation>
    </message>
    <message>
        <source>ID3v1.x优先</source>
        <translation>Prefer ID3v1</translation>
    </message>
    <message>
        <source>ID3v2.x优先</source>
        <translation>Prefer ID3v2</translation>
    </message>
    <message>
        <source>命名规则：</source>
        <translation>Pattern:</translation>
    </message>
    <message>
        <source>[ ]中的内容只在其中的字段都不为空时出现，如“[#4 - ]#1 - #2”；方括号本身写作\[和\]</source>
        <translation>Text in [ ] shows only when none of its fields is empty, as in “[#4 - ]#1 - #2”; a bracket itself is written \[ or \]</translation>
    </message>
    <message>
        <source>音轨位数</source>
        <translation>Digits</translation>
    </message>
    <message>
        <source>音轨号用0补足的位数，0表示按标签原样</source>
        <translation>Digits the track number is padded to with 0; 0 keeps it as the tag has it</translation>
    </message>
    <message>
        <source>文件名→标签</source>
        <translation>Name→Tags</translation>
    </message>
    <message>
        <source>从文件名生成标签</source>
        <translation>Tags from file names</translation>
    </message>
    <message>
        <source>MP3标签</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>选择目标文件夹(&amp;C)...</source>
        <translation>&amp;Choose Target Folder...</translation>
    </message>
    <message>
        <source>不用目标文件夹(&amp;N)</source>
        <translation>&amp;No Target Folder</translation>
    </message>
    <message>
        <source>目标文件夹</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>命名规则中的“/”建立文件夹，放在每个文件所在的文件夹下；可另选目标文件夹</source>
        <translation>A “/” in the pattern makes folders inside each file&apos;s own folder; or choose a target folder</translation>
    </message>
    <message>
        <source>目标文件夹：%1
命名规则中的“/”建立的文件夹放在这里</source>
        <translation>Target folder: %1
The folders a “/” in the pattern makes go here</translation>
    </message>
</context>
<context>
    <name>lumo::RenameRun</name>
    <message numerus="yes">
        <source>文件总数：%n 个文件</source>
        <translation>
            <numerusform>Total: %n file</numerusform>
            <numerusform>Total: %n files</numerusform>
        </translation>
    </message>
    <message>
        <source>另一个更名或撤消操作正在进行（在别的窗口或终端中），请等它结束后再试。</source>
        <translation>Another rename or undo is running (in another window or a terminal); try again once it has ended.</translation>
    </message>
    <message>
        <source>没有可以保存撤消记录的文件夹（未设置 HOME）。</source>
        <translation>There is no folder for the undo record (HOME is not set).</translation>
    </message>
    <message>
        <source>无法写入保存撤消记录的文件夹 %1。</source>
        <translation>The folder of the undo record, %1, cannot be written.</translation>
    </message>
    <message>
        <source>无法写入撤消记录 %1。</source>
        <translation>The undo record %1 cannot be written.</translation>
    </message>
    <message>
        <source>%1文件没有更名。</source>
        <translation>%1 No file was renamed.</translation>
    </message>
    <message>
        <source>文件更名完毕！</source>
        <translation>All files renamed!</translation>
    </message>
    <message numerus="yes">
        <source>%n 个文件更名成功！</source>
        <translation>
            <numerusform>%n file renamed!</numerusform>
            <numerusform>%n files renamed!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个文件更名失败！</source>
        <translation>
            <numerusform>%n file could not be renamed!</numerusform>
            <numerusform>%n files could not be renamed!</numerusform>
        </translation>
    </message>
    <message>
        <source>是否真的撤消上一次操作？</source>
        <translation>Really undo the last operation?</translation>
    </message>
    <message>
        <source>询问：</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>%1没有撤消。</source>
        <translation>%1 Nothing was undone.</translation>
    </message>
    <message>
        <source>撤消记录 %1 已损坏或无法读取，没有撤消。</source>
        <translation>The undo record %1 is damaged or cannot be read; nothing was undone.</translation>
    </message>
    <message>
        <source>上一次的操作已经成功撤消！</source>
        <translation>The last operation has been undone!</translation>
    </message>
    <message numerus="yes">
        <source>%n 个文件撤消成功！</source>
        <translation>
            <numerusform>%n file restored!</numerusform>
            <numerusform>%n files restored!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个文件撤消失败！</source>
        <translation>
            <numerusform>%n file could not be restored!</numerusform>
            <numerusform>%n files could not be restored!</numerusform>
        </translation>
    </message>
    <message>
        <source>上一次更名没有正常结束（程序可能被意外关闭），部分文件已经改名。

是否撤消这次更名，恢复原来的文件名？</source>
        <translation>The last rename did not finish (the program may have been closed unexpectedly), and some files already have new names.

Undo this rename and restore the old names?</translation>
    </message>
</context>
<context>
    <name>lumo::ReplacePage</name>
    <message>
        <source>选项</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>查找内容</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>区分大小写</source>
        <translation>Match case</translation>
    </message>
    <message>
        <source>正则表达式</source>
        <translation>Regular expression</translation>
    </message>
    <message>
        <source>“查找内容”是正则表达式；“替换为”中$0是匹配的全部内容，$1至$9是各分组，$$是$本身</source>
        <translation>“Find” is a regular expression; in “Replace”, $0 is the whole match, $1 to $9 are its groups and $$ is a dollar sign</translation>
    </message>
    <message>
        <source>替换为</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>（为空时表示删除‘查找内容’的内容）</source>
        <translation>(empty: what “Find” finds is deleted)</translation>
    </message>
    <message>
        <source>应用于：</source>
        <translation>Apply to:</translation>
    </message>
    <message>
        <source>仅文件名</source>
        <translation>Name only</translation>
    </message>
    <message>
        <source>仅扩展名</source>
        <translation>Extension only</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>Both</translation>
    </message>
    <message>
        <source>替换/删除</source>
        <translation>Replace</translation>
    </message>
</context>
<context>
    <name>lumo::SchemeBand</name>
    <message>
        <source>方案</source>
        <translation>Scheme</translation>
    </message>
    <message>
        <source>方案名称</source>
        <translation>Scheme</translation>
    </message>
    <message>
        <source>选择本页已保存的方案；输入名称后按“保存”，把本页现在的选项存为方案</source>
        <translation>Choose a scheme saved for this page; type a name and press “Save” to keep this page&apos;s options as a scheme</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>方案“%1”已不在设置文件中。</source>
        <translation>The scheme “%1” is no longer in the settings file.</translation>
    </message>
    <message>
        <source>请先在“方案”框中输入方案的名称。</source>
        <translation>Type a name for the scheme into the “Scheme” box first.</translation>
    </message>
    <message>
        <source>方案“%1”已存在，要用本页现在的选项替换它吗？</source>
        <translation>The scheme “%1” exists. Replace it with this page&apos;s options?</translation>
    </message>
    <message>
        <source>无法把方案写入%1。</source>
        <translation>The scheme could not be written to %1.</translation>
    </message>
    <message>
        <source>请先选择要删除的方案。</source>
        <translation>Choose the scheme to delete first.</translation>
    </message>
    <message>
        <source>本页没有名为“%1”的方案。</source>
        <translation>This page has no scheme named “%1”.</translation>
    </message>
    <message>
        <source>要删除方案“%1”吗？</source>
        <translation>Delete the scheme “%1”?</translation>
    </message>
    <message>
        <source>无法从%1删除方案。</source>
        <translation>The scheme could not be deleted from %1.</translation>
    </message>
</context>
<context>
    <name>lumo::SettingsWindow</name>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>自动预览</source>
        <translation>Automatic preview</translation>
    </message>
    <message>
        <source>预览的项目数：</source>
        <translation>Preview rows:</translation>
    </message>
    <message>
        <source>预览全部</source>
        <translation>Preview all</translation>
    </message>
    <message>
        <source>预览框背景的颜色</source>
        <translation>List background</translation>
    </message>
    <message>
        <source>预览框字体的颜色</source>
        <translation>List text colour</translation>
    </message>
    <message>
        <source>预览框字体的大小</source>
        <translation>List font</translation>
    </message>
    <message>
        <source>字体...</source>
        <translation>Font...</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>实际字体：%1，%2磅</source>
        <translation>Font used: %1, %2 pt</translation>
    </message>
    <message>
        <source>（“%1”未安装）</source>
        <translation> (“%1” not installed)</translation>
    </message>
</context>
<context>
    <name>lumo::StartRepair</name>
    <message>
        <source>上一次写入标签没有正常结束（程序可能被意外关闭）。</source>
        <translation>The last tag write did not finish (the program may have been closed unexpectedly).</translation>
    </message>
    <message>
        <source>以下文件已恢复原来的内容：</source>
        <translation>These files have their old content back:</translation>
    </message>
    <message>
        <source>以下文件此后已被其他程序改动，保持现状：</source>
        <translation>These files were changed by another program since, and are left as they are:</translation>
    </message>
    <message>
        <source>以下文件暂时无法修复，下次启动时将再试：</source>
        <translation>These files cannot be repaired now; the next start tries again:</translation>
    </message>
    <message>
        <source>以下记录已损坏，其中损坏部分所记的文件无法修复，记录保留原样：</source>
        <translation>These records are damaged; the files named in their damaged parts cannot be repaired, and the records are kept as they are:</translation>
    </message>
</context>
<context>
    <name>lumo::TagFault</name>
    <message>
        <source>另一个程序正在写入这个文件</source>
        <translation>Another program is writing this file</translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <source>文件无法以写入方式打开</source>
        <translation>The file cannot be opened for writing</translation>
    </message>
    <message>
        <source>读取时文件变短了（可能另一个程序正在改动它）</source>
        <translation>The file got shorter while it was read (another program may be changing it)</translation>
    </message>
    <message>
        <source>状态文件夹无法写入，不能先保存文件原有的字节</source>
        <translation>The state folder cannot be written, so the file&apos;s old bytes cannot be saved first</translation>
    </message>
    <message>
        <source>上次写入时保存的原有字节已损坏</source>
        <translation>The old bytes saved by the last write are damaged</translation>
    </message>
    <message>
        <source>放回原有的字节时出错（%1），下次打开这个文件时会再修复</source>
        <translation>Putting the old bytes back failed (%1); the file is repaired the next time it is opened</translation>
    </message>
    <message>
        <source>原有的ID3v2标签所说的长度超出了文件</source>
        <translation>The old ID3v2 tag claims to be longer than the file</translation>
    </message>
    <message>
        <source>新的ID3v2标签太大</source>
        <translation>The new ID3v2 tag is too large</translation>
    </message>
    <message>
        <source>文件内容不是其扩展名所示的格式</source>
        <translation>The file is not of the format its extension says</translation>
    </message>
    <message>
        <source>无法在此文件中写入能够读回的标签</source>
        <translation>No tag that reads back can be written to this file</translation>
    </message>
</context>
<context>
    <name>lumo::TagRepairWindow</name>
    <message>
        <source>标签转为Unicode</source>
        <translation>Tags to Unicode</translation>
    </message>
    <message>
        <source>下表是所选文件的ID3v2标签中以旧编码保存的文字，以及改写为Unicode后的样子。文字读错时，可为该文件选择另一个代码页；只有勾选的文件会被写入，写入后可用“撤消标签写入”复原。</source>
        <translation>These are the texts of the selected files&apos; ID3v2 tags that are stored in a legacy code page, and how they read once rewritten as Unicode. Where a text reads wrong, choose another code page for its file. Only ticked files are written; “Undo Write” of “Tags from File Names” puts them back.</translation>
    </message>
    <message>
        <source>文件 / 字段</source>
        <translation>File / field</translation>
    </message>
    <message>
        <source>原字节</source>
        <translation>Stored bytes</translation>
    </message>
    <message>
        <source>代码页</source>
        <translation>Code page</translation>
    </message>
    <message>
        <source>写入后的文字</source>
        <translation>Text once written</translation>
    </message>
    <message>
        <source>所选文件的代码页(&amp;C)：</source>
        <translation>&amp;Code page of the selected files:</translation>
    </message>
    <message>
        <source>全部文件使用此代码页(&amp;A)</source>
        <translation>Use for &amp;All Files</translation>
    </message>
    <message>
        <source>正在读取标签……</source>
        <translation>Reading tags…</translation>
    </message>
    <message>
        <source>写入(&amp;W)</source>
        <translation>&amp;Write</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message numerus="yes">
        <source>%n 处文字</source>
        <translation>
            <numerusform>%n text</numerusform>
            <numerusform>%n texts</numerusform>
        </translation>
    </message>
    <message>
        <source>正在读取标签……  </source>
        <translation>Reading tags…  </translation>
    </message>
    <message>
        <source>%1 个文件有旧编码文字（勾选 %2 个），%3 个文件无需转换</source>
        <translation>Files with legacy texts: %1 (%2 ticked), with nothing to convert: %3</translation>
    </message>
    <message>
        <source>，%1 个文件无法读取</source>
        <translation>, unreadable: %1</translation>
    </message>
</context>
<context>
    <name>lumo::TagWindow</name>
    <message>
        <source>歌曲名</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>艺术家</source>
        <translation>Artist</translation>
    </message>
    <message>
        <source>专辑</source>
        <translation>Album</translation>
    </message>
    <message>
        <source>年代</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>注释</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>版权</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>作曲家</source>
        <translation>Composer</translation>
    </message>
    <message>
        <source>原创者</source>
        <translation>Orig. artist</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>编码者</source>
        <translation>Encoded by</translation>
    </message>
    <message>
        <source>ID3v1标签更新成功！</source>
        <translation>ID3v1 tag updated!</translation>
    </message>
    <message>
        <source>ID3v1标签更新失败！</source>
        <translation>Updating the ID3v1 tag failed!</translation>
    </message>
    <message>
        <source>删除ID3v1标签失败！</source>
        <translation>Removing the ID3v1 tag failed!</translation>
    </message>
    <message>
        <source>ID3v2标签更新成功！</source>
        <translation>ID3v2 tag updated!</translation>
    </message>
    <message>
        <source>ID3v2标签更新失败！</source>
        <translation>Updating the ID3v2 tag failed!</translation>
    </message>
    <message>
        <source>删除ID3v2标签失败！</source>
        <translation>Removing the ID3v2 tag failed!</translation>
    </message>
    <message>
        <source>音轨</source>
        <translation>Track</translation>
    </message>
    <message>
        <source>流派</source>
        <translation>Genre</translation>
    </message>
    <message>
        <source>%1 %2：%3</source>
        <translation>%1 %2: %3</translation>
    </message>
    <message>
        <source>ID3v1 标签</source>
        <translation>ID3v1 tag</translation>
    </message>
    <message>
        <source>ID3v2 标签</source>
        <translation>ID3v2 tag</translation>
    </message>
    <message>
        <source>MP3标签信息</source>
        <translation>MP3 Tags</translation>
    </message>
    <message>
        <source>文件：</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>ID3v1 复制到 ID3v2</source>
        <translation>Copy ID3v1 to ID3v2</translation>
    </message>
    <message>
        <source>ID3v2 复制到 ID3v1</source>
        <translation>Copy ID3v2 to ID3v1</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>音轨 #</source>
        <translation>Track</translation>
    </message>
    <message>
        <source>打开文件：%1失败！</source>
        <translation>Opening the file %1 failed!</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>代码页 %1 无法保存以下文字中的字符：

</source>
        <translation>Code page %1 cannot hold the characters of these texts:

</translation>
    </message>
    <message>
        <source>
是否以“?”代替这些字符写入？</source>
        <translation>
Write them with “?” in their place?</translation>
    </message>
    <message>
        <source>
原因：%1</source>
        <translation>
Cause: %1</translation>
    </message>
</context>
<context>
    <name>lumo::TagsFromNameWindow</name>
    <message>
        <source>不匹配</source>
        <translation>No match</translation>
    </message>
    <message>
        <source>文件名无法识别</source>
        <translation>Name cannot be read</translation>
    </message>
    <message>
        <source>ID3v1将截断</source>
        <translation>ID3v1 will be cut</translation>
    </message>
    <message>
        <source>标签已写入</source>
        <translation>Tags written</translation>
    </message>
    <message>
        <source>标签写入失败</source>
        <translation>Tag write failed</translation>
    </message>
    <message>
        <source>标签已撤消</source>
        <translation>Tags restored</translation>
    </message>
    <message>
        <source>文件已改动，未撤消</source>
        <translation>Changed since, left alone</translation>
    </message>
    <message>
        <source>撤消失败</source>
        <translation>Undo failed</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>规则中没有字段（#1～#6），无法从文件名中取出标签。</source>
        <translation>The pattern has no field (#1 to #6), so no tag can be taken from the names.</translation>
    </message>
    <message>
        <source>两个字段紧挨在一起（如 #1#2）时无法分开，请在字段之间加入分隔文字。</source>
        <translation>Two fields side by side (as in #1#2) cannot be told apart; put some text between them.</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>从文件名生成标签</source>
        <translation>Tags from File Names</translation>
    </message>
    <message>
        <source>命名规则：</source>
        <translation>Pattern:</translation>
    </message>
    <message>
        <source>预定义方案：</source>
        <translation>Presets:</translation>
    </message>
    <message>
        <source>写入：</source>
        <translation>Write:</translation>
    </message>
    <message>
        <source>ID3v1和ID3v2</source>
        <translation>ID3v1 and ID3v2</translation>
    </message>
    <message>
        <source>写入标签</source>
        <translation>Write Tags</translation>
    </message>
    <message>
        <source>撤消标签写入</source>
        <translation>Undo Write</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>共 %1 个文件，%2 个与规则匹配</source>
        <translation>Files: %1, matching the pattern: %2</translation>
    </message>
    <message numerus="yes">
        <source>将按文件名为 %n 个文件写入%1标签。
</source>
        <translation>
            <numerusform>Tags (%1) will be written from the name of %n file.
</numerusform>
            <numerusform>Tags (%1) will be written from the names of %n files.
</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个文件的文字超出ID3v1所能保存的长度，将在字符边界处截断。
</source>
        <translation>
            <numerusform>%n file has texts longer than ID3v1 holds; they will be cut at a character boundary.
</numerusform>
            <numerusform>%n files have texts longer than ID3v1 holds; they will be cut at a character boundary.
</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 个文件的文字含有代码页 %1 无法保存的字符，将以“?”代替。
</source>
        <translation>
            <numerusform>%n file has characters that code page %1 cannot hold; they will be written as “?”.
</numerusform>
            <numerusform>%n files have characters that code page %1 cannot hold; they will be written as “?”.
</numerusform>
        </translation>
    </message>
    <message>
        <source>写入后将无法再撤消上一次的标签写入。
</source>
        <translation>After this write, the tag write before it can no longer be undone.
</translation>
    </message>
    <message>
        <source>
是否写入？</source>
        <translation>
Write the tags?</translation>
    </message>
    <message>
        <source>写入标签：%1/%2</source>
        <translation>Writing tags: %1/%2</translation>
    </message>
    <message>
        <source>无法保存原标签以备撤消，未写入任何文件。</source>
        <translation>The old tags could not be saved for an undo; no file was written.</translation>
    </message>
    <message>
        <source>写入标签：0/%1</source>
        <translation>Writing tags: 0/%1</translation>
    </message>
    <message>
        <source>已写入 %1 个文件，失败 %2 个，不匹配 %3 个。</source>
        <translation>Written: %1, failed: %2, not matching: %3.</translation>
    </message>
    <message>
        <source>撤消标签写入：%1/%2</source>
        <translation>Undoing the tag write: %1/%2</translation>
    </message>
    <message>
        <source>没有可以撤消的标签写入。</source>
        <translation>There is no tag write to undo.</translation>
    </message>
    <message>
        <source>另一个标签写入或撤消正在进行，请稍后再试。</source>
        <translation>Another tag write or undo is running; try again later.</translation>
    </message>
    <message>
        <source>上次标签写入的记录无法读取，无法撤消。</source>
        <translation>The record of the last tag write cannot be read; nothing was undone.</translation>
    </message>
    <message>
        <source>撤消标签写入……</source>
        <translation>Undoing the tag write…</translation>
    </message>
    <message>
        <source>已撤消 %1 个文件，%2 个文件写入后已改动而未撤消，失败 %3 个。</source>
        <translation>Restored: %1, changed since the write and left alone: %2, failed: %3.</translation>
    </message>
    <message>
        <source>

撤消记录 %1 有 %2 处损坏，其中记下的文件未撤消，记录已保留。</source>
        <translation>

The undo record %1 is damaged in %2 places; the files recorded there were not restored, and the record is kept.</translation>
    </message>
    <message>
        <source>是否撤消上次写入的标签？

只有写入后未被改动过的文件会恢复原样。</source>
        <translation>Undo the last tag write?

Only files that have not changed since the write are restored.</translation>
    </message>
    <message>
        <source>（MP3文件；其他格式的文件写入各自的标签）</source>
        <translation>(MP3 files; other formats get their own tags)</translation>
    </message>
    <message numerus="yes">
        <source>将按文件名为 %n 个文件写入标签，每个文件写入其格式自身的标签。
</source>
        <translation>
            <numerusform>Tags will be written from the name of %n file, in its format&apos;s own tags.
</numerusform>
            <numerusform>Tags will be written from the names of %n files, each in its format&apos;s own tags.
</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>将按文件名为 %n 个文件写入标签：%1 个MP3文件写入%2标签，其他 %3 个文件写入其格式自身的标签。
</source>
        <translation>
            <numerusform>Tags will be written from the name of %n file: MP3 files: %1, with %2 tags; other files: %3, with their format&apos;s own tags.
</numerusform>
            <numerusform>Tags will be written from the names of %n files: MP3 files: %1, with %2 tags; other files: %3, with their format&apos;s own tags.
</numerusform>
        </translation>
    </message>
</context>
</TS>
